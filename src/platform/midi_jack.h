#pragma once

// What the MIDI backend asks a JACK server itself, through a client of its own that has no ports:
// whether a server runs, how fast a sender may go, whether a port still exists, and, once the
// client watches, whether the server still runs its cycles. JACK's library is kept from printing
// on standard error for the whole program.

#include <atomic>
#include <cstdint>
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

    // Joins the server's cycles, once, so that Cycles counts them and ServerGone notes the end
    // of the server. False when the server refuses.
    bool Watch();
    // The cycles the server ran since Watch; any thread.
    std::uint64_t Cycles() const { return cycles_; }
    // True once the server shut down or dropped this client; any thread.
    bool ServerGone() const { return gone_; }

  private:
    struct Closer {
        void operator()(_jack_client* client) const;
    };
    explicit JackProbe(_jack_client* client) : client_(client) {}
    static int OnCycle(std::uint32_t frames, void* probe);
    static void OnShutdown(void* probe);

    // Written by JACK's threads, which end when the client closes, before these go.
    std::atomic<std::uint64_t> cycles_{0};
    std::atomic<bool> gone_{false};
    bool watching_ = false;
    std::unique_ptr<_jack_client, Closer> client_;
};

}  // namespace platform
