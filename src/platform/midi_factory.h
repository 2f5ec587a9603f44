#pragma once

// Chooses the MIDI system a program uses, once, at start-up: the ALSA sequencer where
// /dev/snd/seq is usable, else a JACK server where one runs, else none (no devices). The
// environment variable TARROW_MIDI_API ("alsa", "jack" or "none") overrides the choice; any
// other value is ignored. Nothing is printed either way.

#include <memory>

#include "platform/midi.h"

namespace platform {

enum class MidiApi {
    kNone,
    kAlsa,
    kJack,
};

// The environment variable that names the API.
inline constexpr const char* kMidiApiVariable = "TARROW_MIDI_API";

// The API to use on this machine now, as described above.
MidiApi ChooseMidiApi();

// The backend for `api`: RtMidi over ALSA or JACK, or the null backend for none.
std::unique_ptr<MidiSystem> CreateMidiSystem(MidiApi api);

// The backend for the API this machine offers: CreateMidiSystem(ChooseMidiApi()).
std::unique_ptr<MidiSystem> CreateMidiSystem();

}  // namespace platform
