#pragma once

// One open MIDI output port over RtMidi: a client of its own, connected to the chosen device.

#include <RtMidi.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/midi.h"
#include "platform/midi_jack.h"
#include "platform/midi_jack_ring.h"
#include "platform/midi_rtmidi_errors.h"
#include "platform/midi_send_pacer.h"

namespace platform {

class RtMidiOutConnection {
  public:
    // Opens output device `device` of `api` into `connection`. On JACK, `jack` (borrowed, it
    // must outlive the connection; watching the server's cycles) paces every send so that the
    // server drops nothing, and a send never waits on a server that has stopped; the port opens
    // once the server's graph connects it, kNoDevice when the server goes or stalls first.
    static MidiResult Open(RtMidi::Api api, unsigned device, const JackProbe* jack,
                           std::unique_ptr<RtMidiOutConnection>& connection);

    // The device's name, as the system listed it when the port was opened.
    const std::string& destination() const { return destination_; }

    // Sends the bytes as one message: a short message or a whole SysEx. On JACK, kNotSupported
    // for a message larger than the library's ring, kNoDevice once the server has gone or has
    // run no cycle for kStallLimit.
    MidiResult Send(const std::uint8_t* bytes, std::size_t count);

    // Waits until every message sent has reached the other end of the port, so that closing it
    // loses none: on JACK the server empties the library's ring only in its cycles. kNoDevice
    // when the server goes or stalls first.
    MidiResult Drain();

    static constexpr std::chrono::milliseconds kStallLimit{2000};

  private:
    RtMidiOutConnection() = default;
    // Waits while the server runs until `done` holds for the count of its cycles; kNoDevice once
    // the server has gone or has run no cycle for kStallLimit.
    MidiResult WaitForCycles(const std::function<bool(std::uint64_t)>& done) const;

    RtMidiErrorNote note_;  // outlives the client that reports to it
    std::unique_ptr<RtMidiOut> client_;
    std::string destination_;
    const JackProbe* jack_ = nullptr;  // borrowed; on JACK only
    std::optional<MidiSendPacer> pacer_;
    JackRingBook ring_;
};

}  // namespace platform
