// The yardstick of bench/send_compare.sh: a plain RtMidi program that sends the 128 voice dumps of
// an ANS file to a JACK MIDI port back to back, and nothing else.
//   rtmidi_send_loop PORT FILE.ans
#include <RtMidi.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            const unsigned char* dump = ans.data() + kHeader + slot * kRecord + kLength;
            out.sendMessage(dump, kDump);
        }
    } catch (const RtMidiError& error) {
        std::fprintf(stderr, "rtmidi_send_loop: %s\n", error.what());
        return 1;
    }
    return 0;
}
