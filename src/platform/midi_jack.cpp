/*
 * Asks a JACK server questions through one client. Pace and port lookups work once Connect
 * returns, while the cycle count and the shutdown flag change only after Watch has registered the
 * callbacks and activated the client.
 */
#include "platform/midi_jack.h"

#include <jack/jack.h>

namespace platform {

namespace {

constexpr const char* kProbeClientName = "tarrow-probe";
// The share of a port buffer that one cycle's worth of sending may fill.
constexpr double kBufferShare = 0.25;

void Quiet(const char*) {}

}  // namespace

void JackProbe::Closer::operator()(jack_client_t* client) const {
    jack_client_close(client);
}

std::unique_ptr<JackProbe> JackProbe::Connect() {
    // Set before the open, which would otherwise print its own failure when no server runs.
    jack_set_error_function(&Quiet);
    jack_set_info_function(&Quiet);
    jack_status_t status{};
    jack_client_t* jack = jack_client_open(kProbeClientName, JackNoStartServer, &status);
    if (jack == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<JackProbe>(new JackProbe(jack));
}

JackMidiPace JackProbe::MidiPace() const {
    const double buffer =
        static_cast<double>(jack_port_type_get_buffer_size(client_.get(), JACK_DEFAULT_MIDI_TYPE));
    const double frames = jack_get_buffer_size(client_.get());
    const double rate = jack_get_sample_rate(client_.get());
    JackMidiPace pace;
    pace.burstBytes = buffer * kBufferShare;
    // With a 32768-byte buffer, 1024 frames and 48000 Hz, the burst is 8192 bytes and the rate
    // 8192 * 48000 / 1024 = 384000 bytes per second.
    pace.bytesPerSecond = frames > 0 ? pace.burstBytes * rate / frames : pace.burstBytes;
    return pace;
}

bool JackProbe::Watch() {
    if (!watching_) {
        // JACK wants both callbacks registered before activation. After a failure watching_ stays
        // false, so the next call tries again.
        jack_on_shutdown(client_.get(), &JackProbe::OnShutdown, this);
        watching_ = jack_set_process_callback(client_.get(), &JackProbe::OnCycle, this) == 0 &&
                    jack_activate(client_.get()) == 0;
    }
    return watching_;
}

int JackProbe::OnCycle(std::uint32_t, void* probe) {
    ++static_cast<JackProbe*>(probe)->cycles_;
    return 0;
}

void JackProbe::OnShutdown(void* probe) {
    static_cast<JackProbe*>(probe)->gone_ = true;
}

bool JackProbe::PortExists(const std::string& fullName) const {
    return jack_port_by_name(client_.get(), fullName.c_str()) != nullptr;
}

}  // namespace platform
