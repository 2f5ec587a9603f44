#pragma once

// A MIDI output port: channel messages and SysEx to the instrument. Every send on a closed port
// returns at once without a MIDI call.

#include <cstdint>
#include <optional>
#include <string>

#include "midi/midi_port.h"

class CMidiOutPort : public CMidiPort {
  public:
    CMidiOutPort() = default;
    // Closes the port.
    ~CMidiOutPort() override;

    bool IsOpen() const override { return handle_.has_value(); }
    unsigned GetDeviceCount() override;
    // Box "MIDI Out Error" with an OK button and no icon.
    bool ReportError() override;

    // Takes over a handle opened elsewhere (OutOpen of the MIDI system), closing any handle held
    // before; the port closes it in turn.
    void Attach(platform::MidiOutHandle handle, int deviceId, const std::string& name);

    // Opens output device `device` (numbered as GetDeviceCount counts), named as the system
    // lists it, closing any handle held before. True when the port is open; otherwise it stays
    // closed and ReportError tells why.
    bool Open(unsigned device);

    // Sends controller and value on a channel. Values keep their low 7 bits (the channel its low
    // 4), so no data byte above 7F reaches the wire.
    void SendControlChange(int controller, int value, int channel);
    // Sends bank select MSB and LSB (controllers 0 and 32, always on channel 0) when all three
    // numbers are 0 or more, then the program change on `channel`. A negative bank part sends
    // the program change alone; a negative program sends nothing. Masked as above.
    void SendProgramChange(int bankMsb, int bankLsb, int program, int channel);
    // Sends `count` bytes synchronously, waiting in steps of 10 ms while the driver still plays
    // them. Returns `count`, or 0 when closed, when there are no bytes, or when a step failed
    // (after showing that failure's box). A device that is gone closes the port after its box,
    // so the sends that follow return 0 quietly. `bytes` need only live until the call returns.
    int SendLongMessage(const std::uint8_t* bytes, int count);
    // Closes the handle once; a closed port stays as it is. False when the system could not
    // deliver everything sent before (ReportError then tells why).
    bool Close();

  private:
    platform::MidiResult Unprepare();
    // Closes the port when the latest result says its device is gone.
    void CloseWhenGone();

    std::optional<platform::MidiOutHandle> handle_;
};
