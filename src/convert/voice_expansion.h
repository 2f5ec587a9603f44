#pragma once

// Widening a short voice (296 data bytes) to a full one (1832 data bytes) and rebuilding its bulk
// dump for a voice slot.

#include <cstdint>

#include "device/midi_device.h"
#include "sysex/byte_buffer.h"
#include "sysex/sysex_message.h"
#include "sysex/sysex_message_view.h"

namespace voice_layout {

inline constexpr int32_t kShortVoiceSize = 296;
inline constexpr int32_t kLongVoiceSize = 1832;
// The short voice's first bytes are kept in place; the rest follows the fill.
inline constexpr int32_t kKeptHeadSize = 104;
inline constexpr int32_t kFillSize = kLongVoiceSize - kShortVoiceSize;  // 1536
inline constexpr int32_t kFillEnd = kKeptHeadSize + kFillSize;          // 1640
// The fill is 01 at even and 00 at odd indexes of the widened data.
inline constexpr uint8_t kFillEvenByte = 0x01;
inline constexpr uint8_t kFillOddByte = 0x00;
// A bulk dump of a full voice: F0 43 0n 5C, count, address, data, checksum, F7.
inline constexpr int32_t kVoiceMessageSize = kLongVoiceSize + CSysExMessage::kBulkOverhead;  // 1843

}  // namespace voice_layout

// Writes the 1832 bytes of the widened voice for the 296 at `shortVoice` to `longVoice`.
void WidenVoice(const uint8_t* shortVoice, uint8_t* longVoice);

// The bulk dump for `slotAddress` of the widened `voice`, whose 296 data bytes are the only part
// of it that is used (its count, checksum and address are not carried over). The result holds
// 1843 bytes; a record of another payloadLength gives an empty buffer.
CByteBuffer ExpandVoice(const CMidiDevice& device, const SysExMessageView& record,
                        int32_t slotAddress);

// The same for 296 data bytes given directly.
CByteBuffer ExpandVoiceData(const CMidiDevice& device, const uint8_t* shortVoice,
                            int32_t slotAddress);
