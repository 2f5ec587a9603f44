/*
 * Runs each byte through a small state machine: inMessage_ tells whether a frame is open and
 * pending_ holds its bytes so far, both kept between Feed calls.
 */
#include "midi/sysex_assembler.h"

namespace {

constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::uint8_t kFirstRealTime = 0xF8;

}  // namespace

void CSysExAssembler::Feed(std::span<const std::uint8_t> chunk,
                           std::vector<std::vector<std::uint8_t>>& complete) {
    for (const std::uint8_t byte : chunk) {
        Take(byte, complete);
    }
}

void CSysExAssembler::Reset() {
    pending_.clear();
    inMessage_ = false;
}

void CSysExAssembler::Take(std::uint8_t byte, std::vector<std::vector<std::uint8_t>>& complete) {
    if (byte == kSysExStart) {
        Reset();
        pending_.push_back(byte);
        inMessage_ = true;
        return;
    }
    if (!inMessage_ || byte >= kFirstRealTime) {
        return;
    }
    if ((byte & kStatusBit) != 0 && byte != kSysExEnd) {
        Reset();
        return;
    }
    // The limit counts F0 and F7 too: once 65536 bytes are held, even a closing F7 drops the
    // message.
    if (pending_.size() == kMaxMessageBytes) {
        Reset();
        return;
    }
    pending_.push_back(byte);
    if (byte == kSysExEnd) {
        complete.push_back(std::move(pending_));
        // Leaves pending_ empty after the move and closes the frame.
        Reset();
    }
}
