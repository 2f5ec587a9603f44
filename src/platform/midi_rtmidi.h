#pragma once

// The MIDI backend over RtMidi (ALSA sequencer). It lists the system's MIDI devices; it opens no
// port and so hands out no handle, and every call on a handle answers kInvalidHandle. A machine
// without an ALSA sequencer has no devices. Nothing is thrown and nothing is printed: RtMidi's
// errors become results.

#include <memory>

#include "platform/midi.h"

namespace platform {

class RtMidiSystem : public MidiSystem {
  public:
    RtMidiSystem();
    ~RtMidiSystem() override;
    RtMidiSystem(const RtMidiSystem&) = delete;
    RtMidiSystem& operator=(const RtMidiSystem&) = delete;

    unsigned OutDeviceCount() override;
    MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult OutShortMessage(MidiOutHandle, std::uint32_t) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutPrepareHeader(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutLongMessage(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutUnprepareHeader(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutClose(MidiOutHandle) override { return MidiResult::kInvalidHandle; }

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult InReset(MidiInHandle) override { return MidiResult::kInvalidHandle; }
    MidiResult InStop(MidiInHandle) override { return MidiResult::kInvalidHandle; }
    MidiResult InUnprepareHeader(MidiInHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult InClose(MidiInHandle) override { return MidiResult::kInvalidHandle; }

    std::string ErrorText(MidiResult result) override { return DescribeMidiResult(result); }
    void Sleep(unsigned milliseconds) override;

  private:
    struct Clients;
    std::unique_ptr<Clients> clients_;
};

}  // namespace platform
