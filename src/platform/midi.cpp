/*
 * Keeps the process's MIDI backend in a slot and holds two helpers that need no backend: one words
 * result codes, the other unpacks a short message into its bytes. ShortMessageBytes asks
 * ShortMessageLength how many bytes the status byte calls for and then takes that many from the
 * packed number.
 */
#include "platform/midi.h"

#include "platform/midi_null.h"
#include "platform/service_slot.h"

namespace platform {

namespace {

// constinit has the slot initialised at compile time, so constructors of other globals can already
// use it.
constinit ServiceSlot<MidiSystem, NullMidiSystem> slot;

constexpr std::uint32_t kByteMask = 0xFF;
constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::uint8_t kKindMask = 0xF0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kSystem = 0xF0;
constexpr std::uint8_t kTimeCodeQuarterFrame = 0xF1;
constexpr std::uint8_t kSongPosition = 0xF2;
constexpr std::uint8_t kSongSelect = 0xF3;

// Gives the length with the status byte counted in: 0x90 gives 3, 0xC5 gives 2, 0xF8 gives 1, and
// a data byte such as 0x45 gives 0.
std::size_t ShortMessageLength(std::uint8_t status) {
    if ((status & kStatusBit) == 0) {
        return 0;
    }
    const std::uint8_t kind = status & kKindMask;
    if (kind == kProgramChange || kind == kChannelPressure) {
        return 2;
    }
    if (kind != kSystem) {
        return 3;
    }
    // From here the low four bits are no channel but part of the message type, so the whole status
    // byte is compared, not `kind`.
    if (status == kSongPosition) {
        return 3;
    }
    if (status == kTimeCodeQuarterFrame || status == kSongSelect) {
        return 2;
    }
    return 1;
}

}  // namespace

MidiSystem& Midi() {
    return slot.Get();
}

void InstallMidi(MidiSystem* system) {
    slot.Install(system);
}

std::string DescribeMidiResult(MidiResult result) {
    switch (result) {
        case MidiResult::kNoError:
            return "No error.";
        case MidiResult::kError:
            return "The MIDI system reported an unspecified error.";
        case MidiResult::kBadDeviceId:
            return "The MIDI device number is out of range.";
        case MidiResult::kNotEnabled:
            return "The MIDI driver is not enabled.";
        case MidiResult::kAllocated:
            return "The MIDI device is already in use.";
        case MidiResult::kInvalidHandle:
            return "The MIDI port handle is not valid.";
        case MidiResult::kNoDriver:
            return "No MIDI driver is installed.";
        case MidiResult::kNoMemory:
            return "There is not enough memory for the MIDI operation.";
        case MidiResult::kNotSupported:
            return "The MIDI driver does not support this operation.";
        case MidiResult::kInvalidFlag:
            return "A MIDI flag is not valid.";
        case MidiResult::kInvalidParam:
            return "A MIDI parameter is not valid.";
        case MidiResult::kUnprepared:
            return "The MIDI buffer has not been prepared.";
        case MidiResult::kStillPlaying:
            return "The MIDI buffer is still playing.";
        case MidiResult::kNotReady:
            return "The MIDI port is busy; try again later.";
        case MidiResult::kNoDevice:
            return "The MIDI device is not connected.";
    }
    // Reached by numbers outside the enumeration, which a cast can produce: 9 gives "Unknown MIDI
    // error 9."
    return "Unknown MIDI error " + std::to_string(static_cast<std::uint32_t>(result)) + ".";
}

std::vector<std::uint8_t> ShortMessageBytes(std::uint32_t message) {
    const std::size_t length = ShortMessageLength(static_cast<std::uint8_t>(message & kByteMask));
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < length; ++i) {
        // The lowest byte goes first: 0x403C90 gives 90 3C 40. Bytes beyond the length are
        // dropped, so 0x7F05C3 gives C3 05.
        bytes.push_back(static_cast<std::uint8_t>((message >> (8 * i)) & kByteMask));
    }
    return bytes;
}

}  // namespace platform
