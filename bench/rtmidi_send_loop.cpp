// The yardstick of bench/send_compare.sh: a plain RtMidi program that sends the 128 voice dumps of
// an ANS file to a JACK MIDI port, and nothing else. A JACK server passes only so much a cycle and
// drops the rest, so the dumps go as fast as the server takes them: paced as the backend paces
// (bench/midi_send_bench's paced plain loop).
//   rtmidi_send_loop PORT FILE.ans
#include <RtMidi.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/midi_jack.h"
#include "platform/midi_send_pacer.h"

namespace {

constexpr std::size_t kHeader = 14;
constexpr std::size_t kRecord = 1847;
constexpr std::size_t kLength = 4;
constexpr std::size_t kDump = 1843;
constexpr std::size_t kSlots = 128;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: rtmidi_send_loop PORT FILE.ans\n", stderr);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<unsigned char> ans((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    if (ans.size() != kHeader + kSlots * kRecord) {
        std::fputs("rtmidi_send_loop: not an ANS file\n", stderr);
        return 1;
    }
    const std::unique_ptr<platform::JackProbe> probe = platform::JackProbe::Connect();
    if (!probe) {
        std::fputs("rtmidi_send_loop: no JACK server runs\n", stderr);
        return 1;
    }
    const platform::JackMidiPace pace = probe->MidiPace();
    try {
        RtMidiOut out(RtMidi::UNIX_JACK, "rtmidi-send-loop");
        unsigned port = 0;
        while (port < out.getPortCount() && out.getPortName(port) != argv[1]) {
            ++port;
        }
        if (port == out.getPortCount()) {
            std::fprintf(stderr, "rtmidi_send_loop: no port %s\n", argv[1]);
            return 1;
        }
        out.openPort(port);
        using Clock = platform::MidiSendPacer::Clock;
        platform::MidiSendPacer pacer(pace.bytesPerSecond, pace.burstBytes, Clock::now());
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            const unsigned char* dump = ans.data() + kHeader + slot * kRecord + kLength;
            std::this_thread::sleep_for(pacer.Reserve(kDump, Clock::now()));
            out.sendMessage(dump, kDump);
        }
    } catch (const RtMidiError& error) {
        std::fprintf(stderr, "rtmidi_send_loop: %s\n", error.what());
        return 1;
    }
    return 0;
}
