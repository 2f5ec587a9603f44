/*
 * Checks the scanning of decimal numbers at the start of a text, with their limits at both ends of
 * the 32-bit range, and the set of characters that count as white space.
 */
#include "devdb/text_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr int32_t kMax = 2147483647;
// Written as a difference because 2147483648 does not fit an int, and the minus sign is applied
// after the literal is read.
constexpr int32_t kMin = -2147483647 - 1;

struct DecimalCase {
    const char* text;
    int32_t value;
    std::size_t length;  // of the sign and digits that ScanDecimalPrefix reads
    int32_t integer;     // IntegerOfText, which first skips white space
};

// Digits past the limit no longer change the value but still count in the length, so a caller can
// go on right behind the number. A sign without digits gives 0 with length 1. Leading white space
// stops ScanDecimalPrefix at length 0, while IntegerOfText reads the 42 behind it.
const DecimalCase kDecimals[] = {
    {"", 0, 0, 0},
    {"12", 12, 2, 12},
    {"0012=x", 12, 4, 12},
    {"+7x", 7, 2, 7},
    {"-7", -7, 2, -7},
    {"-0", 0, 2, 0},
    {"+", 0, 1, 0},
    {"-=", 0, 1, 0},
    {"+-1", 0, 1, 0},
    {"x12", 0, 0, 0},
    {"1A", 1, 1, 1},
    {" \t\v\f\r\n42", 0, 0, 42},
    {" - 5", 0, 0, 0},
    {"2147483647", kMax, 10, kMax},
    {"2147483648", kMax, 10, kMax},
    {"99999999999999999999999", kMax, 23, kMax},
    {"-2147483648", kMin, 11, kMin},
    {"-2147483649", kMin, 11, kMin},
    {"-99999999999999999999999", kMin, 24, kMin},
    {"00000000000000000000001", 1, 23, 1},
};

TEST(TextScanTest, DecimalPrefixesSaturateAndStopAtTheFirstOtherCharacter) {
    for (const DecimalCase& c : kDecimals) {
        const DecimalPrefix prefix = ScanDecimalPrefix(c.text);
        EXPECT_EQ(prefix.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(prefix.length, c.length) << '"' << c.text << '"';
        EXPECT_EQ(IntegerOfText(c.text), c.integer) << '"' << c.text << '"';
    }
}

TEST(TextScanTest, WhiteSpaceIsBlankAndTheFiveControlsFromTabToCr) {
    std::string white;
    for (int c = 0; c < 256; ++c) {
        if (IsWhiteSpace(static_cast<char>(c))) {
            white += static_cast<char>(c);
        }
    }
    EXPECT_EQ(white, "\t\n\v\f\r ");
    EXPECT_EQ(TrimWhiteSpace(" \t a b \r\n"), "a b");
    // Codes 8 and 14 lie just outside the range 9 to 13, so trimming must leave them.
    EXPECT_EQ(TrimWhiteSpace("\x08x\x0E"), "\x08x\x0E");
    EXPECT_EQ(TrimWhiteSpace(" \t\v\f\r\n"), "");
}

}  // namespace
