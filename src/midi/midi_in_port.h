#pragma once

// A MIDI input port with its own receive buffer, which the header points at from construction.
// What it receives waits in the MIDI system until the UI thread takes it as whole SysEx
// messages (TakeMessages); nothing of it runs on another thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midi/midi_port.h"
#include "midi/sysex_assembler.h"

class CMidiInPort : public CMidiPort {
  public:
    static constexpr std::size_t kReceiveBufferSize = 2048;

    CMidiInPort();
    // Closes the port.
    ~CMidiInPort() override;

    bool IsOpen() const override { return handle_.has_value(); }
    unsigned GetDeviceCount() override;
    // Box "Midi In Error" with the warning icon and an OK button.
    bool ReportError() override;

    // Takes over a handle opened elsewhere (InOpen of the MIDI system) whose input may have
    // started, closing any handle held before; the port closes it in turn.
    void Attach(platform::MidiInHandle handle, int deviceId, const std::string& name);

    // Opens input device `device` (numbered as GetDeviceCount counts), named as the system
    // lists it, and starts input, closing any handle held before. True when the port is open;
    // otherwise it stays closed and ReportError tells why.
    bool Open(unsigned device);

    // Appends the SysEx messages received whole since the last call to `messages`, in arrival
    // order; a message split by the system comes joined, bytes outside F0...F7 are dropped.
    // Nothing on a closed port.
    void TakeMessages(std::vector<std::vector<std::uint8_t>>& messages);

    // Resets and stops input, unprepares the header and closes the handle, once; a closed port
    // stays as it is.
    void Close();

  private:
    std::array<std::uint8_t, kReceiveBufferSize> buffer_{};
    std::optional<platform::MidiInHandle> handle_;
    CSysExAssembler assembler_;
};
