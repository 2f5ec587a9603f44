#pragma once

// Finds where a line of text ends, sixteen bytes at a time. Database lines are a few
// dozen bytes, so reading them a chunk at a time costs less than a library call per line ending.
// They read only within the given view.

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

inline ByteChunk ChunkAt(const char* bytes) {
    ByteChunk chunk;
    std::memcpy(&chunk, bytes, kChunkSize);
    return chunk;
}

// The position of the first marked byte of a comparison's result (kChunkSize when none is).
template <typename Marks>
std::size_t FirstMarked(const Marks& marks) {
    static_assert(sizeof(Marks) == kChunkSize);
    std::array<uint64_t, kChunkSize / kWordBytes> words;
    std::memcpy(words.data(), &marks, sizeof words);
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

inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace line_scan_detail

// The position of the first CR or LF in the text, or its size when it has neither.
inline std::size_t LineLength(std::string_view text) {
    using namespace line_scan_detail;
    std::size_t at = 0;
    for (; at + kChunkSize <= text.size(); at += kChunkSize) {
        const ByteChunk chunk = ChunkAt(text.data() + at);
        const std::size_t end = FirstMarked((chunk == '\r') | (chunk == '\n'));
        if (end != kChunkSize) {
            return at + end;
        }
    }
    while (at < text.size() && !IsLineEnd(text[at])) {
        ++at;
    }
    return at;
}
