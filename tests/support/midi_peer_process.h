#pragma once

// Starts the tests' MIDI peer (tests/support/midi_peer.cpp) as a process of its own and stops it
// again: its standard input is a pipe that stays open while the peer should run.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class MidiPeerProcess {
  public:
    // Starts the peer with a name of its own and `arguments`, and waits up to `deadline` for it
    // to report its ports open.
    explicit MidiPeerProcess(const std::vector<std::string>& arguments,
                             std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Stops the peer.
    ~MidiPeerProcess();
    MidiPeerProcess(const MidiPeerProcess&) = delete;
    MidiPeerProcess& operator=(const MidiPeerProcess&) = delete;

    // True once the peer said its ports are open.
    bool ready() const { return ready_; }
    // The peer's JACK client name: its ports are name() + ":in" and name() + "-out:out".
    const std::string& name() const { return name_; }
    std::string inPort() const { return name_ + ":in"; }
    std::string outPort() const { return name_ + "-out:out"; }

    // Closes the peer's input and waits for it to end (killing it after a few seconds).
    void Stop();

  private:
    std::string name_;
    pid_t pid_ = -1;
    int input_ = -1;
    bool ready_ = false;
};

// Waits up to `deadline` until `file` holds at least `lines` lines; answers all its lines.
std::vector<std::string> WaitForLines(const std::string& file, std::size_t lines,
                                      std::chrono::milliseconds deadline);

}  // namespace testing_support
