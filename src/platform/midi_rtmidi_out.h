#pragma once

// One open MIDI output port over RtMidi: a client of its own, connected to the chosen device.

#include <RtMidi.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/midi.h"
#include "platform/midi_jack.h"
#include "platform/midi_rtmidi_errors.h"
#include "platform/midi_send_pacer.h"

namespace platform {

class RtMidiOutConnection {
  public:
    // Opens output device `device` of `api` into `connection`. With `pace`, every send waits as
    // long as the pace asks, so the system drops nothing.
    static MidiResult Open(RtMidi::Api api, unsigned device, std::optional<JackMidiPace> pace,
                           std::unique_ptr<RtMidiOutConnection>& connection);

    // The device's name, as the system listed it when the port was opened.
    const std::string& destination() const { return destination_; }

    // Sends the bytes as one message: a short message or a whole SysEx.
    MidiResult Send(const std::uint8_t* bytes, std::size_t count);

  private:
    RtMidiOutConnection() = default;

    RtMidiErrorNote note_;  // outlives the client that reports to it
    std::unique_ptr<RtMidiOut> client_;
    std::string destination_;
    std::optional<MidiSendPacer> pacer_;
};

}  // namespace platform
