#pragma once

// The MIDI backend over the Windows multimedia MIDI services (WinMM): device counts and names,
// short and long output messages with their headers, closing, and the system's error texts.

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
    MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message) override;
    // The system's header for `header` lives here from prepare until a finished unprepare, at one
    // address, as the driver needs.
    MidiResult OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutLongMessage(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutClose(MidiOutHandle handle) override;

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult InReset(MidiInHandle handle) override;
    MidiResult InStop(MidiInHandle handle) override;
    MidiResult InUnprepareHeader(MidiInHandle handle, MidiHeader& header) override;
    MidiResult InClose(MidiInHandle handle) override;

    // The system's text for the code, or the portable one when it has none.
    std::string ErrorText(MidiResult result) override;
    void Sleep(unsigned milliseconds) override;

  private:
    struct SystemHeader;
    std::map<const MidiHeader*, std::unique_ptr<SystemHeader>> headers_;
};

}  // namespace platform
