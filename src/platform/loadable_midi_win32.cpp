#include "platform/loadable_midi.h"
#include "platform/midi_winmm.h"

namespace platform {

// Windows' MIDI is WinMM, a part of the system: nothing to load, and always there (a machine
// without MIDI devices lists none).
LoadedMidi LoadMidiSystem() {
    LoadedMidi loaded;
    loaded.system = std::make_unique<WinMmMidiSystem>();
    loaded.outcome = MidiLoadOutcome::kLoaded;
    return loaded;
}

}  // namespace platform
