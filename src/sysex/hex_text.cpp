#include "sysex/hex_text.h"

namespace hex_text {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

}  // namespace

uint8_t TokenByte(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i + 2 < token.size() && token[i] == '0' && (token[i + 1] | 0x20) == 'x' &&
        HexValue(token[i + 2]) >= 0) {
        i += 2;
    }
    // Only the low eight bits matter, so the value may wrap freely.
    uint32_t value = 0;
    for (int digit; i < token.size() && (digit = HexValue(token[i])) >= 0; ++i) {
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<uint8_t>(negative ? 0u - value : value);
}

std::size_t CountBytes(std::string_view text) {
    return ForEachByte(text, [](uint8_t) {});
}

void AppendBytes(std::string& out, const uint8_t* bytes, std::size_t count) {
    if (count == 0) {
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + count * 3 - 1);
    char* next = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            *next++ = ' ';
        }
        *next++ = kDigits[bytes[i] >> 4];
        *next++ = kDigits[bytes[i] & 0x0F];
    }
}

void AppendByteAndBlank(std::string& out, uint8_t byte) {
    const char text[3] = {kDigits[byte >> 4], kDigits[byte & 0x0F], ' '};
    out.append(text, sizeof text);
}

}  // namespace hex_text
