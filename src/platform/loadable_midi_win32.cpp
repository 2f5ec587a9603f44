#include "platform/loadable_midi.h"

namespace platform {

// Windows' MIDI is WinMM, a part of the system that the dialog program's backend links directly;
// tarrow-convert.exe is not given it yet, so --ports and --send say so and end.
LoadedMidi LoadMidiSystem() {
    LoadedMidi loaded;
    loaded.problem = "this Windows build of tarrow-convert has no MIDI backend";
    return loaded;
}

}  // namespace platform
