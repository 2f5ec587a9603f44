/*
 * Runs the MIDI peer program as a child process joined by two pipes, and reads the lines such a
 * program writes to a file. The constructor spawns the child and waits for its ready line; closing
 * the input pipe in Stop is the signal that makes the peer end. If a pipe or the spawn fails,
 * ready() stays false and Stop has no process to wait for.
 */
#include "midi_peer_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

std::atomic<int> peersStarted{0};

// Polls in 20 ms slices so that the deadline is checked even when nothing arrives, and gathers the
// pieces in seen because one read may end in the middle of the word. End of file, as when the peer
// exits early, gives false at once.
bool WaitForReady(int output, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string seen;
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{output, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0) {
            continue;
        }
        char buffer[64];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find("ready\n") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

MidiPeerProcess::MidiPeerProcess(const std::vector<std::string>& arguments,
                                 std::chrono::milliseconds deadline) {
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // peers of one program apart.
    name_ = "tarrow-peer-" + std::to_string(getpid()) + "-" + std::to_string(++peersStarted);
    std::vector<std::string> words = {TARROW_MIDI_PEER_PATH, "--name", name_};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay unchanged until posix_spawn has
    // returned.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int toPeer[2];
    int fromPeer[2];
    if (pipe(toPeer) != 0) {
        return;
    }
    if (pipe(fromPeer) != 0) {
        close(toPeer[0]);
        close(toPeer[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toPeer[1]);
    posix_spawn_file_actions_addclose(&actions, fromPeer[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toPeer[0]);
    // While this copy of the write end stayed open, a peer that exits early would not show up as
    // end of file in WaitForReady.
    close(fromPeer[1]);
    input_ = toPeer[1];
    if (spawned != 0) {
        pid_ = -1;
    } else {
        ready_ = WaitForReady(fromPeer[0], deadline);
    }
    close(fromPeer[0]);
}

MidiPeerProcess::~MidiPeerProcess() {
    Stop();
}

void MidiPeerProcess::Stop() {
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    if (pid_ < 0) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // The peer gets five seconds to end by itself; after SIGKILL the blocking waitpid collects it,
    // so that no zombie remains.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}

std::vector<std::string> WaitForLines(const std::string& file, std::size_t lines,
                                      std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Only whole lines count: the peer may be writing the last one.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::vector<std::string> read;
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             end = text.find('\n', start)) {
            read.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // Tested after reading, so the file is read at least once even with a zero deadline, and a
        // timeout returns the lines found so far.
        if (read.size() >= lines || std::chrono::steady_clock::now() >= end) {
            return read;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace testing_support
