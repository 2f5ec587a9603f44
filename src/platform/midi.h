#pragma once

// The MIDI system: device counts and product names for each direction, opening and closing
// ports, short and long output messages, received input, the text of a result code, and the
// short waits a sender makes while the driver still plays a buffer. A program installs its
// backend at start-up; without one the null backend (no devices, nothing sent) answers.
//
// Input arrives on the backend's own thread; the backend keeps it until the program's UI thread
// takes it (InTakeReceived), so nothing above this layer runs on another thread.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Result of a MIDI call; kNoError is success, every other value is an error.
enum class MidiResult : std::uint32_t {
    kNoError = 0,
    kError = 1,
    kBadDeviceId = 2,
    kNotEnabled = 3,
    kAllocated = 4,
    kInvalidHandle = 5,
    kNoDriver = 6,
    kNoMemory = 7,
    kNotSupported = 8,
    kInvalidFlag = 10,
    kInvalidParam = 11,
    kUnprepared = 64,
    kStillPlaying = 65,
    kNotReady = 67,
    kNoDevice = 68,
};

// Opaque handles of open ports, one type per direction.
enum class MidiOutHandle : std::uintptr_t {};
enum class MidiInHandle : std::uintptr_t {};

// Describes a buffer of a long message: the bytes to send (output) or the buffer the driver
// records into (input; the port owns it), with the driver's bookkeeping.
struct MidiHeader {
    const std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    std::uintptr_t user = 0;
    std::uint32_t flags = 0;
    std::uint32_t offset = 0;
};

// What a capability query tells about one device.
struct MidiDeviceCaps {
    std::string productName;
};

class MidiSystem {
  public:
    virtual ~MidiSystem() = default;

    // Output devices and ports. A failed capability query leaves `caps` unspecified.
    virtual unsigned OutDeviceCount() = 0;
    virtual MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) = 0;
    // Opens output device `device` (numbered as OutDeviceCount and OutDeviceCaps count them);
    // on success `handle` names the open port until OutClose, otherwise it is left as it was.
    virtual MidiResult OutOpen(unsigned device, MidiOutHandle& handle) = 0;
    // `message` packs status, first and second data byte from the lowest byte up.
    virtual MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message) = 0;
    virtual MidiResult OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) = 0;
    virtual MidiResult OutLongMessage(MidiOutHandle handle, MidiHeader& header) = 0;
    // Answers kStillPlaying while the driver still uses the header's bytes.
    virtual MidiResult OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) = 0;
    // Closes the port once what was sent through it has gone out; an error, the port closed all
    // the same, when some of it could not go.
    virtual MidiResult OutClose(MidiOutHandle handle) = 0;

    // Input devices and ports.
    virtual unsigned InDeviceCount() = 0;
    virtual MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) = 0;
    // Opens input device `device` (numbered as InDeviceCount counts them); on success `handle`
    // names the open port until InClose, otherwise it is left as it was. Nothing is received
    // before InStart.
    virtual MidiResult InOpen(unsigned device, MidiInHandle& handle) = 0;
    // Starts receiving, SysEx included; InStop or InReset stop it again.
    virtual MidiResult InStart(MidiInHandle handle) = 0;
    // Moves what the port received since the last call into `chunks`, appended in arrival order,
    // one backend message each: a long SysEx may come as several chunks, and bytes of no SysEx
    // (channel messages, clock) come as they are. For the UI thread; any thread may receive.
    virtual MidiResult InTakeReceived(MidiInHandle handle,
                                      std::vector<std::vector<std::uint8_t>>& chunks) = 0;
    virtual MidiResult InReset(MidiInHandle handle) = 0;
    virtual MidiResult InStop(MidiInHandle handle) = 0;
    virtual MidiResult InUnprepareHeader(MidiInHandle handle, MidiHeader& header) = 0;
    virtual MidiResult InClose(MidiInHandle handle) = 0;

    // The user-readable text of a result code, for either direction.
    virtual std::string ErrorText(MidiResult result) = 0;

    // Blocks the caller for the given time (the wait between two unprepare attempts).
    virtual void Sleep(unsigned milliseconds) = 0;
};

// The installed backend (borrowed; it must outlive its use), or the null one.
MidiSystem& Midi();
// Installs a backend; none restores the null one. The caller keeps ownership.
void InstallMidi(MidiSystem* system);

// The text every backend gives for a result code.
std::string DescribeMidiResult(MidiResult result);

// The bytes a packed short message puts on the wire: one, two or three by its status byte;
// none when the lowest byte is not a status byte.
std::vector<std::uint8_t> ShortMessageBytes(std::uint32_t message);

}  // namespace platform
