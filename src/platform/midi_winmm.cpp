#include "platform/midi_winmm.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstring>

namespace platform {

namespace {

// The system's result codes are the values of MidiResult.
MidiResult ResultOf(MMRESULT result) {
    return static_cast<MidiResult>(result);
}

HMIDIOUT OutOf(MidiOutHandle handle) {
    return reinterpret_cast<HMIDIOUT>(static_cast<std::uintptr_t>(handle));
}

HMIDIIN InOf(MidiInHandle handle) {
    return reinterpret_cast<HMIDIIN>(static_cast<std::uintptr_t>(handle));
}

// A text of a fixed-size system buffer, which need not be terminated.
std::string BoundedText(const char* name, std::size_t capacity) {
    return std::string(name, strnlen(name, capacity));
}

constexpr std::size_t kErrorTextCapacity = 256;

}  // namespace

struct WinMmMidiSystem::SystemHeader {
    MIDIHDR header{};
};

WinMmMidiSystem::WinMmMidiSystem() = default;

WinMmMidiSystem::~WinMmMidiSystem() = default;

unsigned WinMmMidiSystem::OutDeviceCount() {
    return midiOutGetNumDevs();
}

MidiResult WinMmMidiSystem::OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    MIDIOUTCAPSA system{};
    const MMRESULT result = midiOutGetDevCapsA(device, &system, sizeof system);
    if (result == MMSYSERR_NOERROR) {
        caps.productName = BoundedText(system.szPname, sizeof system.szPname);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutShortMessage(MidiOutHandle handle, std::uint32_t message) {
    return ResultOf(midiOutShortMsg(OutOf(handle), message));
}

MidiResult WinMmMidiSystem::OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) {
    std::unique_ptr<SystemHeader>& entry = headers_[&header];
    if (entry == nullptr) {
        entry = std::make_unique<SystemHeader>();
    }
    MIDIHDR& system = entry->header;
    system = MIDIHDR{};
    // The driver only reads an output buffer.
    system.lpData = reinterpret_cast<LPSTR>(const_cast<std::uint8_t*>(header.data));
    system.dwBufferLength = header.bufferLength;
    system.dwBytesRecorded = header.bytesRecorded;
    system.dwUser = header.user;
    system.dwFlags = header.flags;
    const MMRESULT result = midiOutPrepareHeader(OutOf(handle), &system, sizeof system);
    header.flags = system.dwFlags;
    if (result != MMSYSERR_NOERROR) {
        headers_.erase(&header);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutLongMessage(MidiOutHandle handle, MidiHeader& header) {
    const auto it = headers_.find(&header);
    if (it == headers_.end()) {
        return MidiResult::kUnprepared;
    }
    MIDIHDR& system = it->second->header;
    const MMRESULT result = midiOutLongMsg(OutOf(handle), &system, sizeof system);
    header.flags = system.dwFlags;
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) {
    const auto it = headers_.find(&header);
    if (it == headers_.end()) {
        return MidiResult::kNoError;  // as the system answers for a header never prepared
    }
    MIDIHDR& system = it->second->header;
    const MMRESULT result = midiOutUnprepareHeader(OutOf(handle), &system, sizeof system);
    header.flags = system.dwFlags;
    if (result != MIDIERR_STILLPLAYING) {
        headers_.erase(it);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutClose(MidiOutHandle handle) {
    return ResultOf(midiOutClose(OutOf(handle)));
}

unsigned WinMmMidiSystem::InDeviceCount() {
    return midiInGetNumDevs();
}

MidiResult WinMmMidiSystem::InDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    MIDIINCAPSA system{};
    const MMRESULT result = midiInGetDevCapsA(device, &system, sizeof system);
    if (result == MMSYSERR_NOERROR) {
        caps.productName = BoundedText(system.szPname, sizeof system.szPname);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::InReset(MidiInHandle handle) {
    return ResultOf(midiInReset(InOf(handle)));
}

MidiResult WinMmMidiSystem::InStop(MidiInHandle handle) {
    return ResultOf(midiInStop(InOf(handle)));
}

MidiResult WinMmMidiSystem::InUnprepareHeader(MidiInHandle handle, MidiHeader& header) {
    const auto it = headers_.find(&header);
    if (it == headers_.end()) {
        return MidiResult::kNoError;
    }
    MIDIHDR& system = it->second->header;
    const MMRESULT result = midiInUnprepareHeader(InOf(handle), &system, sizeof system);
    header.flags = system.dwFlags;
    header.bytesRecorded = system.dwBytesRecorded;
    if (result != MIDIERR_STILLPLAYING) {
        headers_.erase(it);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::InClose(MidiInHandle handle) {
    return ResultOf(midiInClose(InOf(handle)));
}

std::string WinMmMidiSystem::ErrorText(MidiResult result) {
    char text[kErrorTextCapacity] = {};
    if (midiOutGetErrorTextA(static_cast<MMRESULT>(result), text, sizeof text) !=
            MMSYSERR_NOERROR ||
        text[0] == '\0') {
        return DescribeMidiResult(result);
    }
    return BoundedText(text, sizeof text);
}

void WinMmMidiSystem::Sleep(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

}  // namespace platform
