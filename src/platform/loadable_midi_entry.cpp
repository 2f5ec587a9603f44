// The entry of the loadable MIDI module (see loadable_midi.h).

#include <exception>
#include <type_traits>

#include "platform/loadable_midi.h"
#include "platform/midi_factory.h"

extern "C" __attribute__((visibility("default"))) platform::MidiSystem*
tarrow_create_midi_system() {
    try {
        const platform::MidiApi api = platform::ChooseMidiApi();
        if (api == platform::MidiApi::kNone) {
            return nullptr;
        }
        return platform::CreateMidiSystem(api).release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The loader calls the entry through this type.
static_assert(std::is_same_v<decltype(&tarrow_create_midi_system), platform::MidiModuleEntry>);
