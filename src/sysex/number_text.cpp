/*
 * Renders an integer as hex groups by shifting each group down, masking it and appending it as one
 * byte; the returning forms run the appending ones on an empty string.
 */
#include "sysex/number_text.h"

#include "sysex/hex_text.h"

namespace {

// An arithmetic right shift that also works for shifts of 32 bits and more.
int32_t ShiftRight(int32_t value, int64_t bits) {
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such groups take the sign fill
    // directly.
    if (bits >= 32) {
        return value < 0 ? -1 : 0;
    }
    return value >> bits;
}

void AppendGroups(std::string& out, int32_t value, int32_t count, int32_t width, int32_t mask) {
    for (int32_t k = count - 1; k >= 0; --k) {
        // With width 7, 300 in two groups gives 300 >> 7 = 2, then 300 & 0x7F = 0x2C: "02 2C ".
        const int32_t group = ShiftRight(value, int64_t{width} * k) & mask;
        hex_text::AppendByteAndBlank(out, static_cast<uint8_t>(group));
    }
}

}  // namespace

void AppendHexBytesText(std::string& out, int32_t value, int32_t count) {
    AppendGroups(out, value, count, 8, 0xFF);
}

void AppendHexGroupsText(std::string& out, int32_t value, int32_t count, int32_t nibbles) {
    if (nibbles != 0) {
        AppendGroups(out, value, count, 4, 0x0F);
    } else {
        AppendGroups(out, value, count, 7, 0x7F);
    }
}

std::string HexBytesText(int32_t value, int32_t count) {
    std::string text;
    AppendHexBytesText(text, value, count);
    return text;
}

std::string HexGroupsText(int32_t value, int32_t count, int32_t nibbles) {
    std::string text;
    AppendHexGroupsText(text, value, count, nibbles);
    return text;
}
