#pragma once

// Hex text: bytes written as two upper-case hexadecimal digits separated by single blanks, read
// back as tokens, the runs of characters between separators (blank, tab, CR or LF), one byte
// each. The passes over whole texts run in the forms vector_passes.h chooses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hex_text {

// The most bytes one text yields; later tokens are ignored.
inline constexpr std::size_t kMaxTokens = 65535;

inline constexpr char kUpperDigits[] = "0123456789ABCDEF";

namespace detail {

struct CharTable {
    std::array<int8_t, 256> digit{};  // value of a hex digit, -1 for any other character
    std::array<bool, 256> separator{};
    constexpr CharTable() {
        for (int c = 0; c < 256; ++c) {
            digit[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                       : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                       : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                                              : int8_t{-1};
        }
        separator[' '] = separator['\t'] = separator['\r'] = separator['\n'] = true;
    }
};

inline constexpr CharTable kChars;

}  // namespace detail

inline bool IsSeparator(char c) {
    return detail::kChars.separator[static_cast<uint8_t>(c)];
}
inline int HexDigit(char c) {
    return detail::kChars.digit[static_cast<uint8_t>(c)];
}

// Reads one token as a hexadecimal number: an optional sign, an optional 0x prefix, then hex
// digits up to the first other character. Yields the low eight bits; 00 when no number starts it.
// Inline, as the token reader calls it for every token that is not two digits.
inline uint8_t TokenByte(std::string_view token) {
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

// Reads the bytes of `text` into `out`, which has room for min(kMaxTokens, (text.size() + 1) / 2)
// bytes, and returns how many it read. Bytes of `out` past that count may be overwritten.
std::size_t DecodeBytes(std::string_view text, uint8_t* out);

// The number of bytes `text` yields.
std::size_t CountBytes(std::string_view text);

// Appends `count` bytes as hex text, "%02X" each, single blanks between, no trailing blank.
void AppendBytes(std::string& out, const uint8_t* bytes, std::size_t count);

// Appends one byte as "%02X ": two digits and a blank.
void AppendByteAndBlank(std::string& out, uint8_t byte);

}  // namespace hex_text
