/*
 * Packs channel messages into single words and sends long messages through a header that is
 * prepared, sent and unprepared within one call. lastResult_ carries the outcome of the latest
 * MIDI call to ReportError, which SendLongMessage uses both to show the box and to decide whether
 * to give up. Because later calls overwrite lastResult_, the order of reporting, unpreparing and
 * closing matters.
 */
#include "midi/midi_out_port.h"

namespace {

constexpr std::uint32_t kControlChange = 0xB0;
constexpr std::uint32_t kProgramChange = 0xC0;
constexpr std::uint32_t kChannelMask = 0x0F;
constexpr std::uint32_t kDataMask = 0x7F;
constexpr int kFirstDataShift = 8;
constexpr int kSecondDataShift = 16;
constexpr int kBankSelectMsb = 0;
constexpr int kBankSelectLsb = 32;
constexpr int kBankSelectChannel = 0;
constexpr unsigned kStillPlayingWaitMs = 10;

// The cast comes before the mask, so a negative number keeps its low bits: -1 with mask 7F gives
// 7F.
std::uint32_t Masked(int value, std::uint32_t mask) {
    return static_cast<std::uint32_t>(value) & mask;
}

std::uint32_t Status(std::uint32_t kind, int channel) {
    return kind | Masked(channel, kChannelMask);
}

std::uint32_t FirstData(int value) {
    return Masked(value, kDataMask) << kFirstDataShift;
}

std::uint32_t SecondData(int value) {
    return Masked(value, kDataMask) << kSecondDataShift;
}

}  // namespace

CMidiOutPort::~CMidiOutPort() {
    Close();
}

unsigned CMidiOutPort::GetDeviceCount() {
    return platform::Midi().OutDeviceCount();
}

bool CMidiOutPort::ReportError() {
    return ShowError("MIDI Out Error", platform::MessageIcon::kNone);
}

void CMidiOutPort::Attach(platform::MidiOutHandle handle, int deviceId, const std::string& name) {
    Close();
    handle_ = handle;
    deviceId_ = deviceId;
    name_ = name;
}

bool CMidiOutPort::Open(unsigned device) {
    Close();
    platform::MidiSystem& midi = platform::Midi();
    platform::MidiDeviceCaps caps;
    // The name is optional: when the query fails, the port is still opened, with an empty name.
    if (midi.OutDeviceCaps(device, caps) != platform::MidiResult::kNoError) {
        caps.productName.clear();
    }
    platform::MidiOutHandle handle{};
    lastResult_ = midi.OutOpen(device, handle);
    if (lastResult_ != platform::MidiResult::kNoError) {
        return false;
    }
    Attach(handle, static_cast<int>(device), caps.productName);
    return true;
}

void CMidiOutPort::SendControlChange(int controller, int value, int channel) {
    if (!handle_) {
        return;
    }
    // The status byte is lowest, then the two data bytes: controller 7 with value 100 on channel 2
    // gives 0x6407B2.
    const std::uint32_t message =
        Status(kControlChange, channel) | FirstData(controller) | SecondData(value);
    lastResult_ = platform::Midi().OutShortMessage(*handle_, message);
}

void CMidiOutPort::SendProgramChange(int bankMsb, int bankLsb, int program, int channel) {
    if (program < 0) {
        return;
    }
    if (bankMsb >= 0 && bankLsb >= 0) {
        // SendControlChange checks the handle itself, so the check further down guards only the
        // program change.
        SendControlChange(kBankSelectMsb, bankMsb, kBankSelectChannel);
        SendControlChange(kBankSelectLsb, bankLsb, kBankSelectChannel);
    }
    if (!handle_) {
        return;
    }
    // A program change has one data byte, so the third byte stays zero: program 5 on channel 1
    // gives 0x05C1.
    const std::uint32_t message = Status(kProgramChange, channel) | FirstData(program);
    lastResult_ = platform::Midi().OutShortMessage(*handle_, message);
}

int CMidiOutPort::SendLongMessage(const std::uint8_t* bytes, int count) {
    if (!handle_ || bytes == nullptr || count <= 0) {
        return 0;
    }
    // The header points at the caller's bytes without copying them, and it is reused for each
    // send, so its flags are cleared before it is prepared again.
    header_.data = bytes;
    header_.bufferLength = static_cast<std::uint32_t>(count);
    header_.flags = 0;

    platform::MidiSystem& midi = platform::Midi();
    lastResult_ = midi.OutPrepareHeader(*handle_, header_);
    // The box comes before the closing, because Close replaces lastResult_ and the reason would be
    // lost.
    if (ReportError()) {
        CloseWhenGone();
        return 0;
    }
    lastResult_ = midi.OutLongMessage(*handle_, header_);
    if (ReportError()) {
        // Unprepare's result replaces lastResult_, so whether the device is gone is noted first.
        const bool gone = lastResult_ == platform::MidiResult::kNoDevice;
        // The header stays prepared otherwise, and the driver keeps the caller's bytes.
        lastResult_ = Unprepare();
        if (gone) {
            Close();
        }
        return 0;
    }
    lastResult_ = Unprepare();
    if (ReportError()) {
        CloseWhenGone();
        return 0;
    }
    return count;
}

void CMidiOutPort::CloseWhenGone() {
    // Call this before another MIDI call replaces the result it looks at.
    if (lastResult_ == platform::MidiResult::kNoDevice) {
        Close();
    }
}

platform::MidiResult CMidiOutPort::Unprepare() {
    platform::MidiSystem& midi = platform::Midi();
    platform::MidiResult result = midi.OutUnprepareHeader(*handle_, header_);
    // Any result other than kStillPlaying, errors included, ends the wait; the calling thread
    // sleeps between tries.
    while (result == platform::MidiResult::kStillPlaying) {
        midi.Sleep(kStillPlayingWaitMs);
        result = midi.OutUnprepareHeader(*handle_, header_);
    }
    return result;
}

bool CMidiOutPort::Close() {
    if (!handle_) {
        return true;
    }
    lastResult_ = platform::Midi().OutClose(*handle_);
    // The handle is dropped even when OutClose fails, so the destructor does not close it a second
    // time.
    handle_.reset();
    deviceId_ = kNoDevice;
    return lastResult_ == platform::MidiResult::kNoError;
}
