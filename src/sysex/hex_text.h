#pragma once

// Hex text: bytes written as two upper-case hexadecimal digits separated by single blanks, read
// back with blank, tab, CR or LF as separators.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hex_text {

// The most bytes one text yields; later tokens are ignored.
inline constexpr std::size_t kMaxTokens = 65535;

inline bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads one token as a hexadecimal number: an optional sign, an optional 0x prefix, then hex
// digits up to the first other character. Yields the low eight bits; 00 when no number starts it.
uint8_t TokenByte(std::string_view token);

// Calls `sink(byte)` for every token of `text`, at most kMaxTokens times, and returns the count.
template <typename Sink>
std::size_t ForEachByte(std::string_view text, Sink&& sink) {
    std::size_t count = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && count < kMaxTokens) {
        while (i < n && IsSeparator(text[i])) {
            ++i;
        }
        if (i == n) {
            break;
        }
        const std::size_t start = i;
        while (i < n && !IsSeparator(text[i])) {
            ++i;
        }
        sink(TokenByte(text.substr(start, i - start)));
        ++count;
    }
    return count;
}

// The number of bytes `text` yields.
std::size_t CountBytes(std::string_view text);

// Appends `count` bytes as hex text, "%02X" each, single blanks between, no trailing blank.
void AppendBytes(std::string& out, const uint8_t* bytes, std::size_t count);

// Appends one byte as "%02X ": two digits and a blank.
void AppendByteAndBlank(std::string& out, uint8_t byte);

}  // namespace hex_text
