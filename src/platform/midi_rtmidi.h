#pragma once

// The MIDI backend over RtMidi (ALSA sequencer). It lists the system's MIDI devices; it opens no
// port and so hands out no handle, and every call on a handle answers kInvalidHandle. A machine
// without an ALSA sequencer has no devices. Nothing is thrown and nothing is printed: RtMidi's
// errors become results.

#include <memory>

#include "platform/midi_factory.h"
#include "platform/midi_null.h"

namespace platform {

// Every call on a handle is the null backend's: the program opens no port.
class RtMidiSystem : public NullMidiSystem {
  public:
    // Clients of `api` (ALSA or JACK; none gives a backend without devices).
    explicit RtMidiSystem(MidiApi api);
    ~RtMidiSystem() override;
    RtMidiSystem(const RtMidiSystem&) = delete;
    RtMidiSystem& operator=(const RtMidiSystem&) = delete;

    unsigned OutDeviceCount() override;
    MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;

    // Whether this build of RtMidi has `api`.
    static bool Offers(MidiApi api);

  private:
    struct Clients;
    std::unique_ptr<Clients> clients_;
};

}  // namespace platform
