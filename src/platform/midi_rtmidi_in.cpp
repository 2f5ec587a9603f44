/*
 * Opens an input port on a client of its own and passes what arrives to a queue. RtMidi calls
 * OnReceived on its own thread with the connection's address, and chunks are queued only while
 * started_ is set.
 */
#include "platform/midi_rtmidi_in.h"

#include "platform/midi_rtmidi_client.h"

namespace platform {

namespace {

constexpr const char* kPortName = "Tarrow In";

}  // namespace

MidiResult RtMidiInConnection::Open(RtMidi::Api api, unsigned device,
                                    std::unique_ptr<RtMidiInConnection>& connection) {
    std::unique_ptr<RtMidiInConnection> opened(new RtMidiInConnection());
    opened->client_ = MakeRtMidiClient<RtMidiIn>(api, opened->note_);
    if (!opened->client_) {
        return MidiResult::kNoDriver;
    }
    RtMidiIn& client = *opened->client_;
    if (device >= ListedPortCount(client, opened->note_)) {
        return MidiResult::kBadDeviceId;
    }
    const MidiResult result = GuardedRtMidiCall(opened->note_, [&] {
        // SysEx in, timing and active sensing out.
        client.ignoreTypes(false, true, true);
        // Set before the port opens, so that no early message lands in RtMidi's own queue. The raw
        // pointer stays good after the move below, which transfers ownership without moving the
        // object.
        client.setCallback(&RtMidiInConnection::OnReceived, opened.get());
        client.openPort(device, kPortName);
    });
    if (result != MidiResult::kNoError) {
        return result;
    }
    connection = std::move(opened);
    return MidiResult::kNoError;
}

RtMidiInConnection::~RtMidiInConnection() {
    if (client_) {
        // The callback is cancelled before the port closes, and the guard keeps the library's
        // exceptions from leaving the destructor.
        GuardedRtMidiCall(note_, [&] {
            client_->cancelCallback();
            client_->closePort();
        });
    }
}

void RtMidiInConnection::OnReceived(double, std::vector<unsigned char>* message, void* self) {
    auto* connection = static_cast<RtMidiInConnection*>(self);
    if (message != nullptr && connection->started_) {
        connection->queue_.Push(message->data(), message->size());
    }
}

}  // namespace platform
