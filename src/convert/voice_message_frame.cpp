/*
 * The constructor expands the template once, and each writer then copies that stored frame and
 * fills in what differs. WriteMessage and WriteWidened share one order: WriteFrame, the data, the
 * checksum. The checksum comes last because it sums the address and data already standing in
 * `out`.
 */
#include "convert/voice_message_frame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "convert/ans_layout.h"
#include "sysex/byte_buffer.h"
#include "sysex/checksum.h"
#include "sysex/hex_text.h"

namespace {

using namespace voice_layout;

constexpr std::size_t kAddressIndex = CSysExMessage::kBulkAddressIndex;
constexpr std::size_t kDataIndex = CSysExMessage::kBulkPayloadIndex;
constexpr std::size_t kChecksumIndex = kVoiceMessageSize - 2;
constexpr std::size_t kTailIndex = kDataIndex + kLongVoiceSize;  // the checksum and F7

// 1832 zero bytes as hex text, made once.
const std::string& ZeroDataText() {
    static const std::string text = [] {
        const std::array<uint8_t, kLongVoiceSize> zeros{};
        std::string hex;
        hex_text::AppendBytes(hex, zeros.data(), zeros.size());
        return hex;
    }();
    return text;
}

// The checksum over the message's bytes from index 4, as the template sums them.
void WriteChecksum(uint8_t* message) {
    message[kChecksumIndex] = static_cast<uint8_t>(
        SysExChecksum(message, kVoiceMessageSize, CSysExMessage::kBulkChecksumStart));
}

}  // namespace

CVoiceMessageFrame::CVoiceMessageFrame(const CMidiDevice& device) {
    const CByteBuffer message(device.BuildBulkDump(ans_layout::kFirstSlotAddress, ZeroDataText()));
    // The smaller length keeps the copy inside both buffers; a short message leaves the zeros that
    // frame_ was initialised with.
    const auto length = std::min(static_cast<std::size_t>(message.length()), frame_.size());
    std::copy_n(message.data(), length, frame_.begin());
}

void CVoiceMessageFrame::WriteFrame(int32_t slotAddress, uint8_t* out) const {
    // This also copies the first slot's address, which the loop below overwrites.
    std::memcpy(out, frame_.data(), kDataIndex);
    // The template writes the address as three bytes of eight bits, the most significant first.
    for (std::size_t i = 0; i < CSysExMessage::kAddressBytes; ++i) {
        // The shifts run 16, 8, 0, so 0x123456 is written as 12 34 56.
        const auto shift = 8 * (CSysExMessage::kAddressBytes - 1 - i);
        out[kAddressIndex + i] = static_cast<uint8_t>(static_cast<uint32_t>(slotAddress) >> shift);
    }
    // Copies two bytes, from index 1841: the zero voice's checksum, which WriteChecksum later
    // replaces, and F7. The data area between is left unwritten.
    std::memcpy(out + kTailIndex, frame_.data() + kTailIndex, frame_.size() - kTailIndex);
}

void CVoiceMessageFrame::WriteMessage(int32_t slotAddress, const uint8_t* longVoice,
                                      uint8_t* out) const {
    WriteFrame(slotAddress, out);
    std::memcpy(out + kDataIndex, longVoice, kLongVoiceSize);
    WriteChecksum(out);
}

void CVoiceMessageFrame::WriteWidened(int32_t slotAddress, const uint8_t* shortVoice,
                                      uint8_t* out) const {
    WriteFrame(slotAddress, out);
    // Widens straight into the message, so no second 1832-byte buffer is needed.
    WidenVoice(shortVoice, out + kDataIndex);
    WriteChecksum(out);
}
