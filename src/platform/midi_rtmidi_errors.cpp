/*
 * Records RtMidi's errors and translates them into results. Note, which gets the note's own
 * address from the client, stores the latest type; Result reads it back and translates it through
 * ResultOfRtMidiError, which GuardedRtMidiCall also uses for thrown errors.
 */
#include "platform/midi_rtmidi_errors.h"

namespace platform {

void RtMidiErrorNote::Watch(RtMidi& client) {
    client.setErrorCallback(&RtMidiErrorNote::Note, this);
}

void RtMidiErrorNote::Note(RtMidiError::Type type, const std::string&, void* note) {
    // A debugging remark is no failure.
    if (type != RtMidiError::DEBUG_WARNING) {
        static_cast<RtMidiErrorNote*>(note)->noted_ = static_cast<int>(type);
    }
}

MidiResult RtMidiErrorNote::Result() const {
    // Read once, so that a callback on another thread cannot change the value between the
    // comparison and the cast.
    const int noted = noted_;
    return noted == kNothing ? MidiResult::kNoError
                             : ResultOfRtMidiError(static_cast<RtMidiError::Type>(noted));
}

MidiResult ResultOfRtMidiError(RtMidiError::Type type) {
    switch (type) {
        case RtMidiError::NO_DEVICES_FOUND:
        case RtMidiError::INVALID_DEVICE:
            return MidiResult::kBadDeviceId;
        case RtMidiError::MEMORY_ERROR:
            return MidiResult::kNoMemory;
        case RtMidiError::INVALID_PARAMETER:
            return MidiResult::kInvalidParam;
        case RtMidiError::INVALID_USE:
            return MidiResult::kNotSupported;
        case RtMidiError::DRIVER_ERROR:
            return MidiResult::kNoDriver;
        case RtMidiError::DEBUG_WARNING:
            return MidiResult::kNoError;
        // Even a plain warning ends up as kError, so a guarded call that only warned counts as
        // failed.
        case RtMidiError::WARNING:
        case RtMidiError::UNSPECIFIED:
        case RtMidiError::SYSTEM_ERROR:
        case RtMidiError::THREAD_ERROR:
            break;
    }
    return MidiResult::kError;
}

}  // namespace platform
