#pragma once

// Multi-byte fields and the Yamaha checksum of SysEx messages.

#include <cstdint>

class CByteBuffer;

// The sum over i of bytes[i] << 8 * (count - 1 - i): 8 bits per byte, most significant first.
// At most the last four bytes count; a count of 0 or less reads nothing and yields 0.
int32_t ReadBigEndian(const uint8_t* bytes, int32_t count);

// (128 - sum mod 128) mod 128 over the bytes from `start` up to the checksum byte at length - 2.
// 0 when start < 0, start >= length, start >= length - 2, or the buffer is shorter than 2 bytes.
int32_t SysExChecksum(const CByteBuffer& buffer, int32_t start);
// The same over the `length` bytes at `bytes`.
int32_t SysExChecksum(const uint8_t* bytes, int32_t length, int32_t start);

// Stores SysExChecksum(buffer, start) at index length - 2; does nothing below 2 bytes.
void WriteSysExChecksum(CByteBuffer& buffer, int32_t start);
