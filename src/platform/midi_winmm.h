#pragma once

// The MIDI backend over the Windows multimedia MIDI services (WinMM): device counts and names,
// ports opened by device number, short and long output messages with their headers, input with
// SysEx buffers of its own whose callbacks, on the system's thread, hand what arrives to a queue
// the UI thread takes from, closing, and the system's error texts.

#include <map>
#include <memory>

#include "platform/midi.h"

namespace platform {

class WinMmMidiSystem : public MidiSystem {
  public:
    WinMmMidiSystem();
    ~WinMmMidiSystem() override;
    WinMmMidiSystem(const WinMmMidiSystem&) = delete;
    WinMmMidiSystem& operator=(const WinMmMidiSystem&) = delete;

    unsigned OutDeviceCount() override;
    MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult OutOpen(unsigned device, MidiOutHandle& handle) override;
    MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message) override;
    // The system's header for `header` lives here from prepare until a finished unprepare, at one
    // address, as the driver needs.
    MidiResult OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutLongMessage(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutClose(MidiOutHandle handle) override;

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    // The port gets SysEx buffers of its own, prepared and handed to the driver here.
    MidiResult InOpen(unsigned device, MidiInHandle& handle) override;
    MidiResult InStart(MidiInHandle handle) override;
    MidiResult InTakeReceived(MidiInHandle handle,
                              std::vector<std::vector<std::uint8_t>>& chunks) override;
    MidiResult InReset(MidiInHandle handle) override;
    MidiResult InStop(MidiInHandle handle) override;
    MidiResult InUnprepareHeader(MidiInHandle handle, MidiHeader& header) override;
    MidiResult InClose(MidiInHandle handle) override;

    // The system's text for the code, or the portable one when it has none.
    std::string ErrorText(MidiResult result) override;
    void Sleep(unsigned milliseconds) override;

  private:
    struct SystemHeader;
    struct InputPort;
    InputPort* FindInput(MidiInHandle handle) const;

    std::map<const MidiHeader*, std::unique_ptr<SystemHeader>> headers_;
    std::map<MidiInHandle, std::unique_ptr<InputPort>> inputs_;
};

}  // namespace platform
