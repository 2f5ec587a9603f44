/*
 * Reads big-endian fields and computes or stores the checksum that sits in the second to last byte
 * of a message.
 */
#include "sysex/checksum.h"

#include "sysex/byte_buffer.h"
#include "sysex/vector_passes.h"

int32_t ReadBigEndian(const uint8_t* bytes, int32_t count) {
    uint32_t value = 0;
    for (int32_t i = 0; i < count; ++i) {
        // With more than four bytes, the earliest ones are shifted out of the 32 bits.
        value = (value << 8) | bytes[i];
    }
    return static_cast<int32_t>(value);
}

int32_t SysExChecksum(const CByteBuffer& buffer, int32_t start) {
    return SysExChecksum(buffer.data(), buffer.length(), start);
}

int32_t SysExChecksum(const uint8_t* bytes, int32_t length, int32_t start) {
    const int32_t end = length - 2;  // the checksum byte
    if (start < 0 || start >= end) {
        return 0;
    }
    const uint32_t sum =
        vector_passes::Chosen().sumBytes(bytes + start, static_cast<std::size_t>(end - start));
    // A sum of 200 gives 128 - 72 = 56; a sum of 256 gives 128, which the outer remainder turns
    // into 0.
    return static_cast<int32_t>((128 - sum % 128) % 128);
}

void WriteSysExChecksum(CByteBuffer& buffer, int32_t start) {
    if (buffer.length() >= 2) {
        buffer.data()[buffer.length() - 2] = static_cast<uint8_t>(SysExChecksum(buffer, start));
    }
}
