#include "platform/midi_rtmidi_client.h"

namespace platform {

unsigned ListedPortCount(RtMidi& client, RtMidiErrorNote& note) {
    unsigned count = 0;
    const MidiResult result = GuardedRtMidiCall(note, [&] { count = client.getPortCount(); });
    return result == MidiResult::kNoError ? count : 0;
}

MidiResult ListedPortName(RtMidi& client, RtMidiErrorNote& note, unsigned port, std::string& name) {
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
