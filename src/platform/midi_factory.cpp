/*
 * Picks a MIDI API from the environment variable or, failing that, from what the machine offers,
 * ALSA before JACK, and makes the matching backend.
 */
#include "platform/midi_factory.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/midi_jack.h"
#include "platform/midi_null.h"
#include "platform/midi_rtmidi.h"

namespace platform {

namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";

bool SequencerUsable() {
    // The device must be open to this user for reading and writing, and RtMidi must offer ALSA
    // too.
    return access(kSequencerDevice, R_OK | W_OK) == 0 && RtMidiSystem::Offers(MidiApi::kAlsa);
}

bool JackServerRuns() {
    return RtMidiSystem::Offers(MidiApi::kJack) && JackProbe::Connect() != nullptr;
}

}  // namespace

MidiApi ChooseMidiApi() {
    const char* named = std::getenv(kMidiApiVariable);
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // choice.
    const std::string_view choice = named == nullptr ? std::string_view() : named;
    if (choice == "none") {
        return MidiApi::kNone;
    }
    if (choice == "alsa") {
        return SequencerUsable() ? MidiApi::kAlsa : MidiApi::kNone;
    }
    if (choice == "jack") {
        return JackServerRuns() ? MidiApi::kJack : MidiApi::kNone;
    }
    // Unset or unrecognised values arrive here; a named API never falls back to the other one.
    if (SequencerUsable()) {
        return MidiApi::kAlsa;
    }
    return JackServerRuns() ? MidiApi::kJack : MidiApi::kNone;
}

std::unique_ptr<MidiSystem> CreateMidiSystem(MidiApi api) {
    if (api == MidiApi::kNone) {
        return std::make_unique<NullMidiSystem>();
    }
    return std::make_unique<RtMidiSystem>(api);
}

std::unique_ptr<MidiSystem> CreateMidiSystem() {
    return CreateMidiSystem(ChooseMidiApi());
}

}  // namespace platform
