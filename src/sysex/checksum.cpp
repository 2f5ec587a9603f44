#include "sysex/checksum.h"

#include <algorithm>

#include "sysex/byte_buffer.h"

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
        for (int64_t i = from; i < to; ++i) {
            sum += piece[static_cast<std::size_t>(i)];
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
