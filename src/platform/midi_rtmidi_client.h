#pragma once

// Making RtMidi clients and reading their port lists, with every error as a result.

#include <RtMidi.h>

#include <memory>
#include <string>

#include "platform/midi_rtmidi_errors.h"

namespace platform {

// The name every client of this program gives the MIDI system.
inline constexpr const char* kRtMidiClientName = "Tarrow";

// How often a client is asked for when the system refuses it (a server that is slow to answer
// under load refuses a new client now and then).
inline constexpr int kRtMidiClientTries = 3;

// Holds what is written to std::cerr while it lives. RtMidi reports a failure to set a client up
// there, while the client is being made and before it can take an error callback; the report
// stays here and only tells that the client failed.
class CaughtStandardError {
  public:
    CaughtStandardError();
    ~CaughtStandardError();
    CaughtStandardError(const CaughtStandardError&) = delete;
    CaughtStandardError& operator=(const CaughtStandardError&) = delete;

    bool Empty() const;

  private:
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
};

// A client of `api` that reports to `note` (which must outlive it), or none when the library
// refuses one.
template <typename Client>
std::unique_ptr<Client> MakeRtMidiClient(RtMidi::Api api, RtMidiErrorNote& note) {
    for (int attempt = 0; attempt < kRtMidiClientTries; ++attempt) {
        try {
            std::unique_ptr<Client> client;
            bool refused = false;
            {
                const CaughtStandardError caught;
                client = std::make_unique<Client>(api, kRtMidiClientName);
                refused = !caught.Empty();
            }
            if (!refused) {
                note.Watch(*client);
                return client;
            }
        } catch (const RtMidiError&) {
            return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return nullptr;
}

// The number of ports the client lists; 0 when listing fails.
unsigned ListedPortCount(RtMidi& client, RtMidiErrorNote& note);

// The name of listed port `port`; kBadDeviceId past the list.
MidiResult ListedPortName(RtMidi& client, RtMidiErrorNote& note, unsigned port, std::string& name);

}  // namespace platform
