/*
 * Maps the portable MIDI calls onto WinMM, turning opaque handles back into system ones and system
 * results into MidiResult. For long output messages it keeps a system header per caller's header,
 * found by address, from prepare through send to unprepare. An input port owns its queue and SysEx
 * buffers: InOpen hands the buffers to the driver, OnInput queues what arrives on the system's
 * thread and gives each buffer back, and InTakeReceived empties the queue for the caller. InClose
 * undoes this in a fixed order, and the destructor runs it for the ports still open.
 */
#include "platform/midi_winmm.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "platform/midi_received_queue.h"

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
    // A 32-byte name field filled to its last byte has no terminator; the bound then gives 32
    // characters instead of reading past the field.
    return std::string(name, strnlen(name, capacity));
}

constexpr std::size_t kErrorTextCapacity = 256;
// SysEx buffers of an input port: enough for a bulk dump each, several so that back-to-back
// dumps find a free one while the last is being handed on.
constexpr std::size_t kInputBuffers = 4;
constexpr std::size_t kInputBufferBytes = 4096;

}  // namespace

// The driver's counterpart of one caller's MidiHeader. It is held by pointer in headers_, so its
// address stays the same from prepare to unprepare.
struct WinMmMidiSystem::SystemHeader {
    MIDIHDR header{};
};

// An open input port: the queue its callback fills, and its SysEx buffers.
struct WinMmMidiSystem::InputPort {
    HMIDIIN handle = nullptr;
    MidiReceivedQueue queue;
    // Both flags are written by the caller's thread and read by the callback on the system's
    // thread, hence atomic.
    std::atomic<bool> started{false};
    std::atomic<bool> closing{false};
    std::array<MIDIHDR, kInputBuffers> headers{};
    std::array<std::array<char, kInputBufferBytes>, kInputBuffers> buffers{};

    // Queues what arrived; a chunk that cannot be stored (no memory) is dropped, since nothing
    // may unwind into the driver's thread.
    template <typename Store>
    static void Keep(Store&& store) {
        try {
            store();
        } catch (...) {
        }
    }

    // Runs on the system's MIDI thread.
    static void CALLBACK OnInput(HMIDIIN handle, UINT message, DWORD_PTR self, DWORD_PTR first,
                                 DWORD_PTR /*second*/) {
        auto* port = reinterpret_cast<InputPort*>(self);
        if (message == MIM_DATA && port->started) {
            Keep([&] {
                // Unpacked inside Keep because building the vector may itself run out of memory
                // and throw.
                const std::vector<std::uint8_t> bytes =
                    ShortMessageBytes(static_cast<std::uint32_t>(first));
                port->queue.Push(bytes.data(), bytes.size());
            });
        } else if (message == MIM_LONGDATA) {
            auto* header = reinterpret_cast<MIDIHDR*>(first);
            // While the port is not started the bytes are skipped, but the buffer still goes back
            // below; otherwise the driver would run out of buffers.
            if (port->started) {
                // The driver's count, held to the buffer it was given.
                const DWORD recorded = std::min(header->dwBytesRecorded, header->dwBufferLength);
                Keep([&] {
                    port->queue.Push(reinterpret_cast<const std::uint8_t*>(header->lpData),
                                     recorded);
                });
            }
            // The buffer goes back to the driver for the next SysEx, unless the port closes.
            if (!port->closing) {
                // The header stays prepared between uses, so it can be added again without another
                // prepare.
                midiInAddBuffer(handle, header, sizeof(MIDIHDR));
            }
        }
    }
};

// Defined here, where SystemHeader and InputPort are complete types, as destroying the maps'
// unique_ptrs requires.
WinMmMidiSystem::WinMmMidiSystem() = default;

WinMmMidiSystem::~WinMmMidiSystem() {
    // InClose erases the entry it is given, so begin() is read afresh each time and the loop ends.
    while (!inputs_.empty()) {
        InClose(inputs_.begin()->first);
    }
}

unsigned WinMmMidiSystem::OutDeviceCount() {
    return midiOutGetNumDevs();
}

MidiResult WinMmMidiSystem::OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    MIDIOUTCAPSA system{};
    const MMRESULT result = midiOutGetDevCapsA(device, &system, sizeof system);
    // On failure `caps` keeps what the caller had in it.
    if (result == MMSYSERR_NOERROR) {
        caps.productName = BoundedText(system.szPname, sizeof system.szPname);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutOpen(unsigned device, MidiOutHandle& handle) {
    HMIDIOUT opened = nullptr;
    // No callback is asked for, so a caller learns that a long message has finished by asking, for
    // example from the result of OutUnprepareHeader.
    const MMRESULT result = midiOutOpen(&opened, device, 0, 0, CALLBACK_NULL);
    if (result == MMSYSERR_NOERROR) {
        handle = static_cast<MidiOutHandle>(reinterpret_cast<std::uintptr_t>(opened));
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::OutShortMessage(MidiOutHandle handle, std::uint32_t message) {
    return ResultOf(midiOutShortMsg(OutOf(handle), message));
}

MidiResult WinMmMidiSystem::OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) {
    // The key is the address of the caller's header: the same object, not a copy, must be passed
    // to OutLongMessage and OutUnprepareHeader, and must not move in between.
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
    // The system records its own state in the flags, so they are copied back for the caller to
    // see.
    header.flags = system.dwFlags;
    if (result != MMSYSERR_NOERROR) {
        // A refused header leaves no entry, so a later OutLongMessage answers kUnprepared.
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
    // A snapshot taken as the call returns: the driver goes on working with the stored header, and
    // what it changes there later reaches the caller only at the next call that copies the flags.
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
    // While the driver is still playing it reads the stored header, so the entry stays and the
    // caller can try again; with any other result it goes.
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

WinMmMidiSystem::InputPort* WinMmMidiSystem::FindInput(MidiInHandle handle) const {
    const auto it = inputs_.find(handle);
    return it != inputs_.end() ? it->second.get() : nullptr;
}

MidiResult WinMmMidiSystem::InOpen(unsigned device, MidiInHandle& handle) {
    // The driver gets this object's raw address for its callback. Moving the unique_ptr into the
    // map later does not move the object itself.
    auto port = std::make_unique<InputPort>();
    HMIDIIN opened = nullptr;
    MMRESULT result = midiInOpen(&opened, device, reinterpret_cast<DWORD_PTR>(&InputPort::OnInput),
                                 reinterpret_cast<DWORD_PTR>(port.get()), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        return ResultOf(result);
    }
    port->handle = opened;
    // Stops at the first buffer that cannot be prepared or added; `result` carries that failure to
    // the check below.
    for (std::size_t i = 0; i < kInputBuffers && result == MMSYSERR_NOERROR; ++i) {
        MIDIHDR& header = port->headers[i];
        header.lpData = port->buffers[i].data();
        header.dwBufferLength = static_cast<DWORD>(port->buffers[i].size());
        result = midiInPrepareHeader(opened, &header, sizeof header);
        if (result == MMSYSERR_NOERROR) {
            result = midiInAddBuffer(opened, &header, sizeof header);
        }
    }
    const MidiInHandle opaque = static_cast<MidiInHandle>(reinterpret_cast<std::uintptr_t>(opened));
    // Stored even after a failure, because InClose finds the port through the map and there takes
    // back the buffers already handed over.
    inputs_[opaque] = std::move(port);
    if (result != MMSYSERR_NOERROR) {
        InClose(opaque);
        return ResultOf(result);
    }
    handle = opaque;
    return MidiResult::kNoError;
}

MidiResult WinMmMidiSystem::InStart(MidiInHandle handle) {
    InputPort* port = FindInput(handle);
    if (port == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    // Set before the driver starts, so that the callback does not drop a message arriving at once.
    port->started = true;
    return ResultOf(midiInStart(port->handle));
}

MidiResult WinMmMidiSystem::InTakeReceived(MidiInHandle handle,
                                           std::vector<std::vector<std::uint8_t>>& chunks) {
    InputPort* port = FindInput(handle);
    if (port == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    // Also works on a port that is not started, so what was queued earlier can still be fetched.
    port->queue.TakeAll(chunks);
    return MidiResult::kNoError;
}

MidiResult WinMmMidiSystem::InReset(MidiInHandle handle) {
    return ResultOf(midiInReset(InOf(handle)));
}

MidiResult WinMmMidiSystem::InStop(MidiInHandle handle) {
    // The port's started flag is left alone; only InStart and InClose change it.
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
    // Unlike on output, the count of recorded bytes comes back too, since on input the driver is
    // the one that sets it.
    header.bytesRecorded = system.dwBytesRecorded;
    if (result != MIDIERR_STILLPLAYING) {
        headers_.erase(it);
    }
    return ResultOf(result);
}

MidiResult WinMmMidiSystem::InClose(MidiInHandle handle) {
    const auto it = inputs_.find(handle);
    if (it == inputs_.end()) {
        // A handle that InOpen did not give out, or one already closed, goes to the system, whose
        // answer is returned.
        return ResultOf(midiInClose(InOf(handle)));
    }
    InputPort& port = *it->second;
    // The driver hands every buffer back on reset; none goes back to it after that.
    port.closing = true;
    // Cleared before the reset, so that buffers handed back partly filled are not queued.
    port.started = false;
    midiInReset(port.handle);
    // Headers must be unprepared after the reset, when the driver no longer holds them, and before
    // their memory goes. After a failed InOpen some were never prepared, and unpreparing those has
    // no effect.
    for (MIDIHDR& header : port.headers) {
        midiInUnprepareHeader(port.handle, &header, sizeof header);
    }
    const MMRESULT result = midiInClose(port.handle);
    // Only after the close, since until then the callback may still use the port. The reference
    // `port` is dead from here on.
    inputs_.erase(it);
    return ResultOf(result);
}

std::string WinMmMidiSystem::ErrorText(MidiResult result) {
    char text[kErrorTextCapacity] = {};
    // An empty text counts as none, so the caller gets the portable description instead.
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
