#pragma once

// The MIDI system of a program that loads MIDI only when asked: the RtMidi backend lives in a
// module installed beside the program, so that a run that needs no MIDI loads neither RtMidi nor
// JACK (nor the shared C++ runtime they bring).

#include <memory>
#include <string>

#include "platform/midi.h"

namespace platform {

enum class MidiLoadOutcome {
    kLoaded,        // `system` is the backend of the API this machine offers
    kNoMidiSystem,  // the module loaded, but neither the ALSA sequencer nor a JACK server runs
    kNoModule,      // the module cannot be loaded; `problem` says why
};

struct LoadedMidi {
    MidiLoadOutcome outcome = MidiLoadOutcome::kNoModule;
    std::unique_ptr<MidiSystem> system;  // when kLoaded
    std::string problem;                 // when kNoModule
};

// Loads the module and makes its backend, chosen as CreateMidiSystem chooses it (the
// TARROW_MIDI_API variable included). The module stays loaded until the program ends: its
// libraries start threads of their own, which unloading would pull the code from under.
LoadedMidi LoadMidiSystem();

// The module's one entry, exported under kMidiModuleEntry: a new backend for the API this machine
// offers, which the caller owns, or none when there is no MIDI system.
using MidiModuleEntry = MidiSystem* (*)();
inline constexpr const char* kMidiModuleEntry = "tarrow_create_midi_system";

}  // namespace platform
