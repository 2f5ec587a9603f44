/*
 * Opens an RtMidi output port and sends messages through it, pacing them against the JACK server's
 * cycles when a probe is given. Without a probe, Send goes straight to the library and Drain
 * answers at once. With one, Open sets up the pacer and the ring's book before its first Drain,
 * and Send then reserves time, waits for room, sends, and books the bytes, in that order. Both
 * kinds of wait go through WaitForCycles, which gives up once the server goes or its cycle count
 * stands still.
 */
#include "platform/midi_rtmidi_out.h"

#include <thread>

#include "platform/midi_rtmidi_client.h"

namespace platform {

namespace {

constexpr const char* kPortName = "Tarrow Out";
constexpr std::chrono::milliseconds kCyclePoll{1};

}  // namespace

MidiResult RtMidiOutConnection::Open(RtMidi::Api api, unsigned device, const JackProbe* jack,
                                     std::unique_ptr<RtMidiOutConnection>& connection) {
    // Built aside and moved into `connection` only at the end, so a failed open leaves the
    // caller's pointer as it was and destroys the half-open client.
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
    if (jack != nullptr) {
        const JackMidiPace pace = jack->MidiPace();
        // Set before Drain below, which answers at once while jack_ is null and would then wait
        // for nothing.
        opened->jack_ = jack;
        opened->pacer_.emplace(pace.bytesPerSecond, pace.burstBytes, MidiSendPacer::Clock::now());
        // A cycle that began before the server's graph held the connection would take the first
        // messages out of a port connected to nothing.
        opened->ring_.Connected(jack->Cycles());
        result = opened->Drain();
        if (result != MidiResult::kNoError) {
            return result;
        }
    }
    connection = std::move(opened);
    return MidiResult::kNoError;
}

MidiResult RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0) {
        return MidiResult::kInvalidParam;
    }
    if (jack_ == nullptr) {
        return GuardedRtMidiCall(note_, [&] { client_->sendMessage(bytes, count); });
    }
    // Checked before the wait for room, which would go on as long as cycles kept running if the
    // message could never fit.
    if (!JackRingBook::EverFits(count)) {
        return MidiResult::kNotSupported;
    }
    // The reservation is not given back when the wait for room or the send fails.
    std::this_thread::sleep_for(pacer_->Reserve(count, MidiSendPacer::Clock::now()));
    const MidiResult room =
        WaitForCycles([&](std::uint64_t cycle) { return ring_.Fits(count, cycle); });
    if (room != MidiResult::kNoError) {
        return room;
    }
    const MidiResult sent = GuardedRtMidiCall(note_, [&] { client_->sendMessage(bytes, count); });
    // Noted once the bytes are in the ring: a cycle counted meanwhile may have missed them.
    if (sent == MidiResult::kNoError) {
        ring_.Sent(count, jack_->Cycles());
    }
    return sent;
}

MidiResult RtMidiOutConnection::Drain() {
    if (jack_ == nullptr) {
        return MidiResult::kNoError;
    }
    return WaitForCycles([&](std::uint64_t cycle) { return ring_.Settled(cycle); });
}

MidiResult RtMidiOutConnection::WaitForCycles(
    const std::function<bool(std::uint64_t)>& done) const {
    using Clock = std::chrono::steady_clock;
    std::uint64_t seen = jack_->Cycles();
    // The limit runs from the last change of the count, not from the start of the wait: a cycle
    // seen after 1500 ms moves the deadline to 3500 ms.
    Clock::time_point stalled = Clock::now() + kStallLimit;
    while (!done(jack_->Cycles())) {
        if (jack_->ServerGone()) {
            return MidiResult::kNoDevice;
        }
        const std::uint64_t now = jack_->Cycles();
        if (now != seen) {
            seen = now;
            stalled = Clock::now() + kStallLimit;
        } else if (Clock::now() >= stalled) {
            return MidiResult::kNoDevice;
        }
        std::this_thread::sleep_for(kCyclePoll);
    }
    // Asked again after the loop, since `done` may hold just as the server goes.
    return jack_->ServerGone() ? MidiResult::kNoDevice : MidiResult::kNoError;
}

}  // namespace platform
