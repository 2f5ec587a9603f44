#pragma once

// What the MIDI backend asks a JACK server itself, through a client of its own that has no ports
// and never runs: whether a server runs, how fast a sender may go, and whether a port still
// exists. JACK's library is kept from printing on standard error for the whole program.

#include <memory>
#include <string>

struct _jack_client;  // JACK's client, jack_client_t

namespace platform {

// How fast MIDI bytes may go into one JACK port without the server dropping any.
struct JackMidiPace {
    double bytesPerSecond = 0;
    double burstBytes = 0;
};

class JackProbe {
  public:
    // A client of the server that JACK_DEFAULT_SERVER names (the default one without it), or
    // none when no server runs; never starts one.
    static std::unique_ptr<JackProbe> Connect();

    // A quarter of a MIDI port buffer per cycle, so that a cycle that comes late, even three
    // cycles late, still finds room for all that was sent meanwhile.
    JackMidiPace MidiPace() const;

    // Whether a port of that full name ("client:port") exists now.
    bool PortExists(const std::string& fullName) const;

  private:
    struct Closer {
        void operator()(_jack_client* client) const;
    };
    explicit JackProbe(_jack_client* client) : client_(client) {}

    std::unique_ptr<_jack_client, Closer> client_;
};

}  // namespace platform
