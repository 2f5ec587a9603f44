#include "convert/voice_expansion.h"

#include <array>
#include <cstring>
#include <string>

namespace {

using namespace voice_layout;

// The fill between the kept head and the kept tail, made once.
const std::array<uint8_t, kFillSize>& Fill() {
    static const std::array<uint8_t, kFillSize> fill = [] {
        std::array<uint8_t, kFillSize> bytes{};
        for (int32_t k = kKeptHeadSize; k < kFillEnd; ++k) {
            bytes[static_cast<std::size_t>(k - kKeptHeadSize)] =
                k % 2 == 0 ? kFillEvenByte : kFillOddByte;
        }
        return bytes;
    }();
    return fill;
}

}  // namespace

CByteBuffer ExpandVoiceData(const CMidiDevice& device, const uint8_t* shortVoice,
                            int32_t slotAddress) {
    CByteBuffer expanded;
    uint8_t* out = expanded.Allocate(kLongVoiceSize);
    std::memcpy(out, shortVoice, kKeptHeadSize);
    std::memcpy(out + kKeptHeadSize, Fill().data(), kFillSize);
    std::memcpy(out + kFillEnd, shortVoice + kKeptHeadSize, kShortVoiceSize - kKeptHeadSize);
    const std::string messageText = device.BuildBulkDump(slotAddress, expanded.ToHexText());
    return CByteBuffer(messageText);
}

CByteBuffer ExpandVoice(const CMidiDevice& device, const SysExMessageView& record,
                        int32_t slotAddress) {
    if (record.payloadLength() != kShortVoiceSize) {
        return CByteBuffer();
    }
    return ExpandVoiceData(device, record.payload(), slotAddress);
}
