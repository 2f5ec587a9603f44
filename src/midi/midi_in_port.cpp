/*
 * Opens a MIDI input and turns the chunks queued by the system into whole messages. Open hands its
 * handle to Attach and then starts input; TakeMessages passes the chunks through assembler_, which
 * keeps an unfinished message between calls. Close drops that unfinished message, so it cannot run
 * into bytes from the next device.
 */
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

bool CMidiInPort::Open(unsigned device) {
    Close();
    platform::MidiSystem& midi = platform::Midi();
    platform::MidiDeviceCaps caps;
    // A failed query costs only the name; opening is still tried.
    if (midi.InDeviceCaps(device, caps) != platform::MidiResult::kNoError) {
        caps.productName.clear();
    }
    platform::MidiInHandle handle{};
    lastResult_ = midi.InOpen(device, handle);
    if (lastResult_ != platform::MidiResult::kNoError) {
        return false;
    }
    Attach(handle, static_cast<int>(device), caps.productName);
    lastResult_ = midi.InStart(handle);
    if (lastResult_ != platform::MidiResult::kNoError) {
        // Close overwrites lastResult_ with its own results, so the start failure is kept and put
        // back for ReportError.
        const platform::MidiResult failed = lastResult_;
        Close();
        lastResult_ = failed;
        return false;
    }
    return true;
}

void CMidiInPort::TakeMessages(std::vector<std::vector<std::uint8_t>>& messages) {
    if (!handle_) {
        return;
    }
    std::vector<std::vector<std::uint8_t>> chunks;
    lastResult_ = platform::Midi().InTakeReceived(*handle_, chunks);
    for (const std::vector<std::uint8_t>& chunk : chunks) {
        assembler_.Feed(chunk, messages);
    }
}

void CMidiInPort::Close() {
    if (!handle_) {
        return;
    }
    platform::MidiSystem& midi = platform::Midi();
    // Each result replaces the one before, so only that of InClose remains afterwards.
    lastResult_ = midi.InReset(*handle_);
    lastResult_ = midi.InStop(*handle_);
    lastResult_ = midi.InUnprepareHeader(*handle_, header_);
    lastResult_ = midi.InClose(*handle_);
    handle_.reset();
    assembler_.Reset();
    // name_ is not cleared, so a closed port still gives its last device's name.
    deviceId_ = kNoDevice;
}
