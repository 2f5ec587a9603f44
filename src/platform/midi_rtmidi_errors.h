#pragma once

// RtMidi's errors as results. Each client gets an error callback, which replaces the library's
// printing and throwing; a call on the client is then guarded: what the callback noted during
// it, or an exception the library threw anyway, becomes its result.

#include <RtMidi.h>

#include <atomic>

#include "platform/midi.h"

namespace platform {

// What a client's error callback noted last; the callback may run on the library's thread.
class RtMidiErrorNote {
  public:
    // Installs the callback on `client`, which must not outlive this note.
    void Watch(RtMidi& client);
    // Forgets what was noted.
    void Clear() { noted_ = kNothing; }
    // The result for what was noted since Clear: kNoError when nothing was.
    MidiResult Result() const;

  private:
    static void Note(RtMidiError::Type type, const std::string& text, void* note);

    static constexpr int kNothing = -1;
    std::atomic<int> noted_{kNothing};
};

// The result for an error of that type.
MidiResult ResultOfRtMidiError(RtMidiError::Type type);

// Runs `call` (which uses the watched client) and answers what it caused.
template <typename Call>
MidiResult GuardedRtMidiCall(RtMidiErrorNote& note, Call&& call) {
    note.Clear();
    try {
        call();
    } catch (const RtMidiError& error) {
        return ResultOfRtMidiError(error.getType());
    } catch (const std::exception&) {
        return MidiResult::kError;
    }
    return note.Result();
}

}  // namespace platform
