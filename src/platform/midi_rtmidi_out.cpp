#include "platform/midi_rtmidi_out.h"

#include <thread>

#include "platform/midi_rtmidi_client.h"

namespace platform {

namespace {

constexpr const char* kPortName = "Tarrow Out";

}  // namespace

MidiResult RtMidiOutConnection::Open(RtMidi::Api api, unsigned device,
                                     std::optional<JackMidiPace> pace,
                                     std::unique_ptr<RtMidiOutConnection>& connection) {
    std::unique_ptr<RtMidiOutConnection> opened(new RtMidiOutConnection());
    opened->client_ = MakeRtMidiClient<RtMidiOut>(api, opened->note_);
    if (!opened->client_) {
        return MidiResult::kNoDriver;
    }
    RtMidiOut& client = *opened->client_;
    MidiResult result = ListedPortName(client, opened->note_, device, opened->destination_);
    if (result != MidiResult::kNoError) {
        return result;
    }
    result = GuardedRtMidiCall(opened->note_, [&] { client.openPort(device, kPortName); });
    if (result != MidiResult::kNoError) {
        return result;
    }
    if (pace) {
        opened->pacer_.emplace(pace->bytesPerSecond, pace->burstBytes, MidiSendPacer::Clock::now());
    }
    connection = std::move(opened);
    return MidiResult::kNoError;
}

MidiResult RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0) {
        return MidiResult::kInvalidParam;
    }
    if (pacer_) {
        std::this_thread::sleep_for(pacer_->Reserve(count, MidiSendPacer::Clock::now()));
    }
    return GuardedRtMidiCall(note_, [&] { client_->sendMessage(bytes, count); });
}

}  // namespace platform
