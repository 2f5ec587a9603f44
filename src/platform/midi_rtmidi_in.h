#pragma once

// One open MIDI input port over RtMidi: a client of its own, connected to the chosen device,
// with SysEx let through. The library calls back on its own thread; the bytes wait in a queue
// for the UI thread.

#include <RtMidi.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/midi.h"
#include "platform/midi_received_queue.h"
#include "platform/midi_rtmidi_errors.h"

namespace platform {

class RtMidiInConnection {
  public:
    // Opens input device `device` of `api` into `connection`; nothing is kept before Start.
    static MidiResult Open(RtMidi::Api api, unsigned device,
                           std::unique_ptr<RtMidiInConnection>& connection);
    // Closes the port before the queue and the note go.
    ~RtMidiInConnection();
    RtMidiInConnection(const RtMidiInConnection&) = delete;
    RtMidiInConnection& operator=(const RtMidiInConnection&) = delete;

    void Start() { started_ = true; }
    // Received bytes are dropped until the next Start.
    void Stop() { started_ = false; }
    // Moves what was received since the last call into `chunks`.
    void Take(std::vector<std::vector<std::uint8_t>>& chunks) { queue_.TakeAll(chunks); }

  private:
    RtMidiInConnection() = default;
    static void OnReceived(double deltaTime, std::vector<unsigned char>* message, void* self);

    RtMidiErrorNote note_;
    MidiReceivedQueue queue_;
    std::atomic<bool> started_{false};
    std::unique_ptr<RtMidiIn> client_;
};

}  // namespace platform
