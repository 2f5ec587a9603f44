#pragma once

// The MIDI backend over RtMidi, on the ALSA sequencer or a JACK server: it lists the system's
// MIDI devices, opens ports on them, sends short messages and SysEx, and receives SysEx. Nothing
// is thrown and nothing is printed: RtMidi's errors become results. A send to a device that is
// gone (its port closed since it was opened) answers kNoDevice; on JACK, sends are spaced so
// that the server drops nothing.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/midi.h"
#include "platform/midi_factory.h"

namespace platform {

class JackProbe;
class RtMidiInConnection;
class RtMidiOutConnection;

class RtMidiSystem : public MidiSystem {
  public:
    // Clients of `api`, which must be usable on this machine (ChooseMidiApi tells); none gives a
    // backend without devices.
    explicit RtMidiSystem(MidiApi api);
    ~RtMidiSystem() override;
    RtMidiSystem(const RtMidiSystem&) = delete;
    RtMidiSystem& operator=(const RtMidiSystem&) = delete;

    // Whether this build of RtMidi has `api`.
    static bool Offers(MidiApi api);

    unsigned OutDeviceCount() override;
    MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult OutOpen(unsigned device, MidiOutHandle& handle) override;
    MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message) override;
    // Prepared headers carry kPreparedFlag; a long message is sent whole before the call
    // returns, so unpreparing never finds it still playing.
    MidiResult OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutLongMessage(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    // Closes the port once every message sent through it has arrived; kNoDevice, the port
    // closed all the same, when the server went or stalled before.
    MidiResult OutClose(MidiOutHandle handle) override;

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult InOpen(unsigned device, MidiInHandle& handle) override;
    MidiResult InStart(MidiInHandle handle) override;
    MidiResult InTakeReceived(MidiInHandle handle,
                              std::vector<std::vector<std::uint8_t>>& chunks) override;
    MidiResult InReset(MidiInHandle handle) override;
    MidiResult InStop(MidiInHandle handle) override;
    MidiResult InUnprepareHeader(MidiInHandle handle, MidiHeader& header) override;
    MidiResult InClose(MidiInHandle handle) override;

    std::string ErrorText(MidiResult result) override { return DescribeMidiResult(result); }
    void Sleep(unsigned milliseconds) override;

    // The header flag of a prepared header.
    static constexpr std::uint32_t kPreparedFlag = 0x2;

  private:
    struct Clients;

    RtMidiOutConnection* FindOut(MidiOutHandle handle);
    RtMidiInConnection* FindIn(MidiInHandle handle);
    // Whether the device an output port was opened on is still there.
    bool DestinationPresent(const RtMidiOutConnection& connection);
    MidiResult SendWhilePresent(MidiOutHandle handle, const std::uint8_t* bytes, std::size_t count);

    MidiApi api_;
    std::unique_ptr<Clients> clients_;  // the clients that list devices
    std::unique_ptr<JackProbe> jack_;   // on JACK only
    std::uintptr_t lastHandle_ = 0;
    std::map<std::uintptr_t, std::unique_ptr<RtMidiOutConnection>> outs_;
    std::map<std::uintptr_t, std::unique_ptr<RtMidiInConnection>> ins_;
};

}  // namespace platform
