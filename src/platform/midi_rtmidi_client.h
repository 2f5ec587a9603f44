#pragma once

// Making RtMidi clients and reading their port lists, with every error as a result.

#include <RtMidi.h>

#include <memory>
#include <string>

#include "platform/midi_rtmidi_errors.h"

namespace platform {

// The name every client of this program gives the MIDI system.
inline constexpr const char* kRtMidiClientName = "Tarrow";

// A client of `api` that reports to `note` (which must outlive it), or none when the library
// refuses one.
template <typename Client>
std::unique_ptr<Client> MakeRtMidiClient(RtMidi::Api api, RtMidiErrorNote& note) {
    try {
        auto client = std::make_unique<Client>(api, kRtMidiClientName);
        note.Watch(*client);
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The number of ports the client lists; 0 when listing fails.
unsigned ListedPortCount(RtMidi& client, RtMidiErrorNote& note);

// The name of listed port `port`; kBadDeviceId past the list.
MidiResult ListedPortName(RtMidi& client, RtMidiErrorNote& note, unsigned port, std::string& name);

}  // namespace platform
