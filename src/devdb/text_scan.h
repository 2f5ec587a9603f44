#pragma once

// Small scanners shared by the INI parser and the bank-definition reader. They read only within
// the given view and never overflow: numbers beyond the 32-bit range saturate at its ends.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// Blank, TAB, LF, VT, FF or CR.
inline bool IsWhiteSpace(char c) {
    // TAB, LF, VT, FF and CR are the consecutive codes 9 to 13.
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// The text without white space at either end.
inline std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// An optional sign and then digits of `base` (10 or 16, either letter case) from the start of
// `text`, up to the first other character. None when no digit follows the sign.
std::optional<int32_t> ScanInteger(std::string_view text, int base);

// The optional sign and decimal digits that start a text: their value (0 without digits) and how
// many characters they take (0 when the text starts with neither).
struct DecimalPrefix {
    int32_t value = 0;
    std::size_t length = 0;
};
inline DecimalPrefix ScanDecimalPrefix(std::string_view text) {
    // Inline, for it reads the key of every database line.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits beyond the 32-bit range only keep the magnitude at a ceiling one past the largest.
    constexpr int64_t kCeiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && static_cast<unsigned char>(text[i] - '0') <= 9; ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCeiling);
    }
    // The ceiling itself is in range only as a negative number.
    const int64_t value =
        negative ? -magnitude : std::min<int64_t>(magnitude, std::numeric_limits<int32_t>::max());
    return {static_cast<int32_t>(value), i};
}

// The integer of a text as the INI grammar reads it: leading white space skipped, an optional
// sign, decimal digits; 0 when there are none.
int32_t IntegerOfText(std::string_view text);
