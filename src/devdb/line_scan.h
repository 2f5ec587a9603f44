#pragma once

// Finds where a line of text ends, reading sixteen bytes at a time: database lines are a few dozen
// bytes, which costs less than a library call per line ending. Reads only within the given view.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace line_scan_detail {

// Sixteen bytes compared at once; the compiler maps this onto the target's vector instructions.
using ByteChunk = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kChunkSize = sizeof(ByteChunk);
constexpr std::size_t kWordBytes = sizeof(uint64_t);
constexpr int kBitsPerByte = 8;

// The position of the first CR or LF among the sixteen bytes from `bytes`, or kChunkSize.
inline std::size_t FirstLineEndInChunk(const char* bytes) {
    ByteChunk chunk;
    std::memcpy(&chunk, bytes, kChunkSize);
    const auto ends = (chunk == '\r') | (chunk == '\n');
    // Each byte of `ends` is all ones or all zeros; the first set one is found word by word.
    std::array<uint64_t, kChunkSize / kWordBytes> words;
    static_assert(sizeof ends == sizeof words);
    std::memcpy(words.data(), &ends, sizeof words);
    for (std::size_t word = 0; word < words.size(); ++word) {
        if (words[word] != 0) {
            const int bit = std::endian::native == std::endian::little
                                ? std::countr_zero(words[word])
                                : std::countl_zero(words[word]);
            return word * kWordBytes + static_cast<std::size_t>(bit / kBitsPerByte);
        }
    }
    return kChunkSize;
}

}  // namespace line_scan_detail

// The position of the first CR or LF in the text, or its size when it has neither.
inline std::size_t LineLength(std::string_view text) {
    using namespace line_scan_detail;
    std::size_t at = 0;
    for (; at + kChunkSize <= text.size(); at += kChunkSize) {
        const std::size_t end = FirstLineEndInChunk(text.data() + at);
        if (end != kChunkSize) {
            return at + end;
        }
    }
    while (at < text.size() && text[at] != '\r' && text[at] != '\n') {
        ++at;
    }
    return at;
}
