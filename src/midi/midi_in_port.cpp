#include "midi/midi_in_port.h"

CMidiInPort::CMidiInPort() {
    header_.data = buffer_.data();
    header_.bufferLength = static_cast<std::uint32_t>(buffer_.size());
}

CMidiInPort::~CMidiInPort() {
    Close();
}

unsigned CMidiInPort::GetDeviceCount() {
    return platform::Midi().InDeviceCount();
}

bool CMidiInPort::ReportError() {
    return ShowError("Midi In Error", platform::MessageIcon::kWarning);
}

void CMidiInPort::Attach(platform::MidiInHandle handle, int deviceId, const std::string& name) {
    Close();
    handle_ = handle;
    deviceId_ = deviceId;
    name_ = name;
}

void CMidiInPort::Close() {
    if (!handle_) {
        return;
    }
    platform::MidiSystem& midi = platform::Midi();
    lastResult_ = midi.InReset(*handle_);
    lastResult_ = midi.InStop(*handle_);
    lastResult_ = midi.InUnprepareHeader(*handle_, header_);
    lastResult_ = midi.InClose(*handle_);
    handle_.reset();
    deviceId_ = kNoDevice;
}
