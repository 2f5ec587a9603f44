/*
 * Reads port lists through guarded calls, so a failure comes back as a count of 0 or as a result,
 * and swaps std::cerr's buffer for a private one while a CaughtStandardError lives.
 */
#include "platform/midi_rtmidi_client.h"

#include <iostream>
#include <sstream>

namespace platform {

struct CaughtStandardError::Buffer {
    std::stringbuf caught;
    std::streambuf* saved = nullptr;
};

CaughtStandardError::CaughtStandardError() : buffer_(std::make_unique<Buffer>()) {
    buffer_->saved = std::cerr.rdbuf(&buffer_->caught);
}

CaughtStandardError::~CaughtStandardError() {
    // std::cerr must get its old buffer back before buffer_ is freed, or later output would go
    // into freed memory.
    std::cerr.rdbuf(buffer_->saved);
}

bool CaughtStandardError::Empty() const {
    return buffer_->caught.str().empty();
}

unsigned ListedPortCount(RtMidi& client, RtMidiErrorNote& note) {
    unsigned count = 0;
    const MidiResult result = GuardedRtMidiCall(note, [&] { count = client.getPortCount(); });
    return result == MidiResult::kNoError ? count : 0;
}

MidiResult ListedPortName(RtMidi& client, RtMidiErrorNote& note, unsigned port, std::string& name) {
    // A failed listing counts 0 ports, so any number then answers kBadDeviceId, whatever the
    // failure was.
    if (port >= ListedPortCount(client, note)) {
        return MidiResult::kBadDeviceId;
    }
    std::string listed;
    const MidiResult result = GuardedRtMidiCall(note, [&] { listed = client.getPortName(port); });
    if (result == MidiResult::kNoError) {
        name = std::move(listed);
    }
    return result;
}

}  // namespace platform
