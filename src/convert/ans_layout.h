#pragma once

// The files of the conversion. The input, a plugin bulk file (W2B), is an 848-byte header and SysEx
// messages. The output, the file of the AN Expert Editor (ANS), is a 14-byte header, then 128
// voice slot records of a 4-byte little-endian length (1843) and the voice's 1843-byte bulk dump.

#include <cstdint>

#include "convert/voice_expansion.h"

namespace ans_layout {

// "PLG-AN S V0.01" without a terminator.
inline constexpr const char* kFileHeaderText = "50 4C 47 2D 41 4E 20 53 20 56 30 2E 30 31";
inline constexpr int32_t kFileHeaderSize = 14;
// 1843 as a 32-bit little-endian number.
inline constexpr const char* kRecordLengthText = "33 07 00 00";
inline constexpr int32_t kRecordLengthSize = 4;

inline constexpr int32_t kSlotCount = 128;
inline constexpr int32_t kFirstSlotAddress = 0x200000;
inline constexpr int32_t kSlotAddressStep = 0x100;
inline constexpr int32_t kSlotRecordSize = kRecordLengthSize + voice_layout::kVoiceMessageSize;
inline constexpr int32_t kFileSize = kFileHeaderSize + kSlotCount * kSlotRecordSize;  // 236,430

// The W2B file's header, which is skipped unread.
inline constexpr int32_t kW2bHeaderSize = 848;

constexpr int32_t SlotAddress(int32_t slot) {
    return kFirstSlotAddress + kSlotAddressStep * slot;
}

// The slot whose address `address` is, or -1 when it is none of the 128 slot addresses.
constexpr int32_t SlotOfAddress(int32_t address) {
    const int32_t offset = address - kFirstSlotAddress;
    if (offset < 0 || offset % kSlotAddressStep != 0 || offset / kSlotAddressStep >= kSlotCount) {
        return -1;
    }
    return offset / kSlotAddressStep;
}

}  // namespace ans_layout
