#pragma once

// The common part of a MIDI input or output port: the device it was opened on, the result of
// its latest MIDI call and the header of its long messages. A port is closed from construction
// until it opens a device (Open) or takes a handle opened elsewhere (Attach).

#include <string>

#include "platform/message_box.h"
#include "platform/midi.h"

class CMidiPort {
  public:
    CMidiPort() = default;
    virtual ~CMidiPort() = default;
    CMidiPort(const CMidiPort&) = delete;
    CMidiPort& operator=(const CMidiPort&) = delete;

    // True while the port holds a handle.
    virtual bool IsOpen() const = 0;
    // How many MIDI devices of the port's direction the system has.
    virtual unsigned GetDeviceCount() = 0;
    // Shows the latest result in a message box when it is an error; true when it was.
    virtual bool ReportError() = 0;

    // The port's device name; empty unless a handle was attached with one.
    const std::string& name() const { return name_; }
    // The system device number the port was opened on, -1 when closed.
    int deviceId() const { return deviceId_; }
    const platform::MidiHeader& header() const { return header_; }

  protected:
    static constexpr int kNoDevice = -1;

    // Shows the error box for lastResult_ unless it is success; true when shown.
    bool ShowError(const std::string& caption, platform::MessageIcon icon) const;

    std::string name_;
    int deviceId_ = kNoDevice;
    platform::MidiResult lastResult_ = platform::MidiResult::kNoError;
    platform::MidiHeader header_;
};
