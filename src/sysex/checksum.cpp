#include "sysex/checksum.h"

#include <algorithm>

#include "sysex/byte_buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The sum of `count` bytes as unsigned values; where the processor allows, sixteen at a time.
uint32_t SumBytes(const uint8_t* bytes, std::size_t count) {
    uint32_t sum = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i sums = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(block, _mm_setzero_si128()));
    }
    sum = static_cast<uint32_t>(_mm_cvtsi128_si32(sums)) +
          static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; i < count; ++i) {
        sum += bytes[i];
    }
    return sum;
}

}  // namespace

int32_t ReadBigEndian(const uint8_t* bytes, int32_t count) {
    uint32_t value = 0;
    for (int32_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return static_cast<int32_t>(value);
}

int32_t SysExChecksum(const CByteBuffer& buffer, int32_t start) {
    return SysExChecksumOfPieces(
        {std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(buffer.length()))},
        start);
}

int32_t SysExChecksumOfPieces(std::initializer_list<std::span<const uint8_t>> pieces,
                              int32_t start) {
    int64_t length = 0;
    for (const std::span<const uint8_t>& piece : pieces) {
        length += static_cast<int64_t>(piece.size());
    }
    const int64_t end = length - 2;
    if (start < 0 || start >= length || end < 0 || start >= end) {
        return 0;
    }
    uint32_t sum = 0;
    int64_t offset = 0;  // index of the piece's first byte in the whole message
    for (const std::span<const uint8_t>& piece : pieces) {
        const int64_t from = std::max<int64_t>(start - offset, 0);
        const int64_t to = std::min<int64_t>(end - offset, static_cast<int64_t>(piece.size()));
        if (from < to) {
            sum += SumBytes(piece.data() + from, static_cast<std::size_t>(to - from));
        }
        offset += static_cast<int64_t>(piece.size());
    }
    return static_cast<int32_t>((128 - sum % 128) % 128);
}

void WriteSysExChecksum(CByteBuffer& buffer, int32_t start) {
    if (buffer.length() >= 2) {
        buffer.data()[buffer.length() - 2] = static_cast<uint8_t>(SysExChecksum(buffer, start));
    }
}
