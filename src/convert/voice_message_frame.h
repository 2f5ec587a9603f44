#pragma once

// The bulk dump of a full voice as the device's template makes it, kept as bytes, so that the
// message for any slot and any 1832 data bytes is made by filling in the address, the data and
// the checksum, with no hex text in between.
//
// Why filling gives the template's own bytes: the bulk-dump template "N 0n M #2 %B3 %s X4" writes
// F0 and the manufacturer ID, 0n, the model ID, the byte count in two groups, the address in
// three bytes, the data, the checksum over the bytes from index 4 and F7, each item apart from
// the next. Every item but the model ID yields the same number of bytes whatever its value, and
// the count depends on the number of data bytes only. With a model ID of one byte (the
// PLG150-AN's 5C) the address therefore always stands at index 6, the data at 9 and the checksum
// just before the F7, and two messages for 1832 data bytes differ in those bytes alone.

#include <array>
#include <cstdint>

#include "convert/voice_expansion.h"
#include "device/midi_device.h"

class CVoiceMessageFrame {
  public:
    // Expands the device's bulk-dump template once, for the first slot and 1832 zero bytes. A
    // message of another length (a model ID of other than one byte) is cut or padded with zero
    // bytes to the slot's 1843, so that an ANS file's records still follow one another.
    explicit CVoiceMessageFrame(const CMidiDevice& device);

    // Writes the bulk dump of the 1832 bytes at `longVoice` for `slotAddress` to `out`, which has
    // room for voice_layout::kVoiceMessageSize bytes.
    void WriteMessage(int32_t slotAddress, const uint8_t* longVoice, uint8_t* out) const;

    // The same for the 296 bytes at `shortVoice`, widened on the way.
    void WriteWidened(int32_t slotAddress, const uint8_t* shortVoice, uint8_t* out) const;

  private:
    // Everything but the data, the address and the checksum.
    void WriteFrame(int32_t slotAddress, uint8_t* out) const;

    std::array<uint8_t, voice_layout::kVoiceMessageSize> frame_{};
};
