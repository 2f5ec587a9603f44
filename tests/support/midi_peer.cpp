// The other end of the tests' MIDI connections: a program of its own, on RtMidi and a JACK
// server, that stands in for an instrument. It opens an input port "NAME:in" and an output
// port "NAME-out:out", prints "ready" once both are open, and runs until its standard input
// closes. What it does with each message it receives:
//   --record FILE      appends the message to FILE as one line of hex text, flushed at once
//   --echo             sends the message straight back
//   --replies FILE     answers each message with the next line of FILE: hex text of one or
//                      more messages, each sent after the previous one's F7 (bytes after the
//                      last F7 go as one more message, as they are)
//   --split            sends each answer in two halves, as two messages
//   --close-after N    closes its input port once N messages have arrived
#include <RtMidi.h>
#include <jack/jack.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kPollMs = 5;
constexpr unsigned char kSysExEnd = 0xF7;

struct Options {
    std::string name;
    std::string recordPath;
    std::string repliesPath;
    bool echo = false;
    bool split = false;
    long closeAfter = -1;
};

struct Peer {
    Options options;
    RtMidiOut* out = nullptr;
    std::vector<std::vector<Bytes>> replies;
    std::size_t nextReply = 0;
    std::ofstream record;
    std::mutex mutex;
    std::atomic<long> received{0};
};

void Quiet(RtMidiError::Type, const std::string&, void*) {}
void QuietJack(const char*) {}

Bytes ParseHex(const std::string& text) {
    Bytes bytes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

std::vector<Bytes> SplitAfterEnds(const Bytes& bytes) {
    std::vector<Bytes> messages(1);
    for (const unsigned char byte : bytes) {
        messages.back().push_back(byte);
        if (byte == kSysExEnd) {
            messages.emplace_back();
        }
    }
    if (messages.back().empty()) {
        messages.pop_back();
    }
    return messages;
}

std::string HexLine(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    for (const unsigned char byte : bytes) {
        if (!line.empty()) {
            line += ' ';
        }
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
    }
    return line;
}

void Send(Peer& peer, const Bytes& message) {
    if (!peer.options.split || message.size() < 2) {
        peer.out->sendMessage(&message);
        return;
    }
    const std::size_t half = message.size() / 2;
    const Bytes first(message.begin(), message.begin() + static_cast<long>(half));
    const Bytes second(message.begin() + static_cast<long>(half), message.end());
    peer.out->sendMessage(&first);
    peer.out->sendMessage(&second);
}

void OnMessage(double, std::vector<unsigned char>* message, void* data) {
    Peer& peer = *static_cast<Peer*>(data);
    const std::lock_guard<std::mutex> lock(peer.mutex);
    ++peer.received;
    if (peer.record.is_open()) {
        peer.record << HexLine(*message) << '\n' << std::flush;
    }
    if (peer.options.echo) {
        Send(peer, *message);
    }
    if (peer.nextReply < peer.replies.size()) {
        for (const Bytes& reply : peer.replies[peer.nextReply]) {
            Send(peer, reply);
        }
        ++peer.nextReply;
    }
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--name" && hasValue) {
            options.name = argv[++i];
        } else if (option == "--record" && hasValue) {
            options.recordPath = argv[++i];
        } else if (option == "--replies" && hasValue) {
            options.repliesPath = argv[++i];
        } else if (option == "--close-after" && hasValue) {
            options.closeAfter = std::atol(argv[++i]);
        } else if (option == "--echo") {
            options.echo = true;
        } else if (option == "--split") {
            options.split = true;
        } else {
            return false;
        }
    }
    return !options.name.empty();
}

// True while standard input is open.
bool InputOpen() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, kPollMs) <= 0) {
        return true;
    }
    char buffer[256];
    return read(STDIN_FILENO, buffer, sizeof buffer) > 0;
}

int Run(Peer& peer) {
    const Options& options = peer.options;
    if (!options.recordPath.empty()) {
        peer.record.open(options.recordPath, std::ios::app);
    }
    if (!options.repliesPath.empty()) {
        std::ifstream lines(options.repliesPath);
        std::string line;
        while (std::getline(lines, line)) {
            peer.replies.push_back(SplitAfterEnds(ParseHex(line)));
        }
    }
    // A server that stops under the peer is part of some tests; JACK would print about it.
    jack_set_error_function(&QuietJack);
    jack_set_info_function(&QuietJack);
    RtMidiOut out(RtMidi::UNIX_JACK, options.name + "-out");
    out.setErrorCallback(&Quiet, nullptr);
    out.openVirtualPort("out");
    peer.out = &out;
    RtMidiIn in(RtMidi::UNIX_JACK, options.name);
    in.setErrorCallback(&Quiet, nullptr);
    in.ignoreTypes(false, true, true);
    in.setCallback(&OnMessage, &peer);
    in.openVirtualPort("in");
    std::cout << "ready" << std::endl;
    bool inputOpen = true;
    while (InputOpen()) {
        if (inputOpen && options.closeAfter >= 0 && peer.received >= options.closeAfter) {
            in.closePort();
            inputOpen = false;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Peer peer;
    if (!ParseOptions(argc, argv, peer.options)) {
        std::cerr << "usage: midi_peer --name NAME [--record FILE] [--echo] [--replies FILE] "
                     "[--split] [--close-after N]\n";
        return 2;
    }
    try {
        return Run(peer);
    } catch (const std::exception& error) {
        std::cerr << "midi_peer: " << error.what() << '\n';
        return 1;
    }
}
