#pragma once

// A MIDI input port with its own receive buffer, which the header points at from construction.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "midi/midi_port.h"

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

    // Takes over an opened handle whose header is prepared and whose input may have started,
    // closing any handle held before; the port closes it in turn. Opening belongs to whoever
    // adds it (tests take handles from the scripted backend).
    void Attach(platform::MidiInHandle handle, int deviceId, const std::string& name);

    // Resets and stops input, unprepares the header and closes the handle, once; a closed port
    // stays as it is.
    void Close();

  private:
    std::array<std::uint8_t, kReceiveBufferSize> buffer_{};
    std::optional<platform::MidiInHandle> handle_;
};
