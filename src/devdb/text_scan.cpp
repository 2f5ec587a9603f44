#include "devdb/text_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Sixteen bytes compared at once; the compiler maps this onto the target's vector instructions.
using ByteChunk = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kChunkSize = sizeof(ByteChunk);
constexpr int kBitsPerByte = 8;
constexpr std::size_t kWordBytes = sizeof(uint64_t);

int DigitValue(char c) {
    if (static_cast<unsigned char>(c - '0') <= 9) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The memory position of the first byte whose bits are set in a word read from memory.
std::size_t FirstMarkedByte(uint64_t word) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                               : std::countl_zero(word);
    return static_cast<std::size_t>(bit / kBitsPerByte);
}

}  // namespace

std::size_t LineLength(std::string_view text) {
    // Database lines are a few dozen bytes, so a chunk at a time beats a call per line ending.
    std::size_t at = 0;
    for (; at + kChunkSize <= text.size(); at += kChunkSize) {
        ByteChunk chunk;
        std::memcpy(&chunk, text.data() + at, kChunkSize);
        const auto ends = (chunk == '\r') | (chunk == '\n');
        std::array<uint64_t, kChunkSize / kWordBytes> words;
        std::memcpy(words.data(), &ends, sizeof words);
        for (std::size_t word = 0; word < words.size(); ++word) {
            if (words[word] != 0) {
                return at + word * kWordBytes + FirstMarkedByte(words[word]);
            }
        }
    }
    for (; at < text.size(); ++at) {
        if (IsLineEnd(text[at])) {
            return at;
        }
    }
    return text.size();
}

std::optional<int32_t> ScanInteger(std::string_view text, int base) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Magnitudes are gathered up to one past the largest int32 range, then clamped.
    constexpr int64_t kCeiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    bool anyDigit = false;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= base) {
            break;
        }
        anyDigit = true;
        magnitude = std::min(magnitude * base + digit, kCeiling);
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t IntegerOfText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start])) {
        ++start;
    }
    return ScanDecimalPrefix(text.substr(start)).value;
}
