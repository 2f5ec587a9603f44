#include "platform/midi_factory.h"

#include <jack/jack.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/midi_null.h"
#include "platform/midi_rtmidi.h"

namespace platform {

namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";
constexpr const char* kProbeClientName = "tarrow-probe";

void Quiet(const char*) {}

bool SequencerUsable() {
    return access(kSequencerDevice, R_OK | W_OK) == 0 && RtMidiSystem::Offers(MidiApi::kAlsa);
}

// Asks the server for a client without starting one. JACK's library would print its failure on
// standard error, so its messages are silenced first, for the whole program: only this layer
// talks to JACK.
bool JackServerRuns() {
    if (!RtMidiSystem::Offers(MidiApi::kJack)) {
        return false;
    }
    jack_set_error_function(&Quiet);
    jack_set_info_function(&Quiet);
    jack_status_t status{};
    jack_client_t* client = jack_client_open(kProbeClientName, JackNoStartServer, &status);
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}

}  // namespace

MidiApi ChooseMidiApi() {
    const char* named = std::getenv(kMidiApiVariable);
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
