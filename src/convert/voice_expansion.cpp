/*
 * Makes a full voice from a short one by keeping its first 104 bytes in place, adding 1536 fill
 * bytes and moving the last 192 behind them. ExpandVoice checks a record's size and hands its data
 * to ExpandVoiceData, which has CVoiceMessageFrame write the whole dump into a new buffer.
 */
#include "convert/voice_expansion.h"

#include <array>
#include <cstring>

#include "convert/voice_message_frame.h"

namespace {

using namespace voice_layout;

// The fill between the kept head and the kept tail, made once.
const std::array<uint8_t, kFillSize>& Fill() {
    static const std::array<uint8_t, kFillSize> fill = [] {
        std::array<uint8_t, kFillSize> bytes{};
        for (int32_t k = kKeptHeadSize; k < kFillEnd; ++k) {
            // The parity is that of k, the index in the widened voice; since 104 is even, the fill
            // starts with 01.
            bytes[static_cast<std::size_t>(k - kKeptHeadSize)] =
                k % 2 == 0 ? kFillEvenByte : kFillOddByte;
        }
        return bytes;
    }();
    return fill;
}

}  // namespace

void WidenVoice(const uint8_t* shortVoice, uint8_t* longVoice) {
    std::memcpy(longVoice, shortVoice, kKeptHeadSize);
    std::memcpy(longVoice + kKeptHeadSize, Fill().data(), kFillSize);
    // Byte 104 of the short voice lands at 1640 and byte 295 at 1831, the last. The two buffers
    // must not overlap.
    std::memcpy(longVoice + kFillEnd, shortVoice + kKeptHeadSize, kShortVoiceSize - kKeptHeadSize);
}

CByteBuffer ExpandVoiceData(const CMidiDevice& device, const uint8_t* shortVoice,
                            int32_t slotAddress) {
    CByteBuffer message;
    CVoiceMessageFrame(device).WriteWidened(slotAddress, shortVoice,
                                            message.Allocate(kVoiceMessageSize));
    return message;
}

CByteBuffer ExpandVoice(const CMidiDevice& device, const SysExMessageView& record,
                        int32_t slotAddress) {
    // The length is tested here because ExpandVoiceData gets a bare pointer and relies on 296
    // readable bytes.
    if (record.payloadLength() != kShortVoiceSize) {
        return CByteBuffer();
    }
    return ExpandVoiceData(device, record.payload(), slotAddress);
}
