#include "sysex/hex_text.h"

#include <cstring>

namespace hex_text {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// "00 " to "FF ": the text of every byte with its following blank.
struct ByteTexts {
    std::array<std::array<char, 3>, 256> text{};
    constexpr ByteTexts() {
        for (int b = 0; b < 256; ++b) {
            text[b] = {kDigits[b >> 4], kDigits[b & 0x0F], ' '};
        }
    }
};

constexpr ByteTexts kByteTexts;

}  // namespace

uint8_t TokenByte(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i + 2 < token.size() && token[i] == '0' && (token[i + 1] | 0x20) == 'x' &&
        HexDigit(token[i + 2]) >= 0) {
        i += 2;
    }
    // Only the low eight bits matter, so the value may wrap freely.
    uint32_t value = 0;
    for (int digit; i < token.size() && (digit = HexDigit(token[i])) >= 0; ++i) {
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
    out.resize(start + count * 3);
    char* next = out.data() + start;
    for (std::size_t i = 0; i < count; ++i, next += 3) {
        std::memcpy(next, kByteTexts.text[bytes[i]].data(), 3);
    }
    out.pop_back();
}

void AppendByteAndBlank(std::string& out, uint8_t byte) {
    out.append(kByteTexts.text[byte].data(), 3);
}

}  // namespace hex_text
