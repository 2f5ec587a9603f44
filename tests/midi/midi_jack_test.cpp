// The RtMidi backend against a real JACK server and the peer program in a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "midi/midi_in_port.h"
#include "midi/midi_out_port.h"
#include "midi_jack_fixture.h"
#include "midi_peer_process.h"
#include "temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

std::string HexLine(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    for (const std::uint8_t byte : bytes) {
        // The space goes in front of each byte but the first, so the line matches the peer's
        // record with no space at either end.
        line += line.empty() ? "" : " ";
        // The high four bits come first: 0x5C gives 5 and then C.
        line += {kDigits[byte >> 4], kDigits[byte & 0x0F]};
    }
    return line;
}

// A voice bulk dump's length of SysEx: F0, 1841 bytes that count up, F7.
Bytes LongSysEx() {
    Bytes bytes(1843);
    bytes.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
        // Data bytes must stay below 0x80, as a higher one would be a status byte and break the
        // message. The count goes 7F at 127 and back to 00 at 128; the last, at 1841, is 31.
        bytes[i] = static_cast<std::uint8_t>(i % 0x80);
    }
    bytes.back() = 0xF7;
    return bytes;
}

// Takes messages from `port` until `count` have come or the deadline passes.
std::vector<Bytes> Receive(CMidiInPort& port, std::size_t count,
                           std::chrono::milliseconds deadline = 20s) {
    std::vector<Bytes> messages;
    const auto end = std::chrono::steady_clock::now() + deadline;
    // One take can bring several messages, so the result may hold more than `count`. At the
    // deadline it holds what has come so far, and the caller's comparison fails.
    while (messages.size() < count && std::chrono::steady_clock::now() < end) {
        port.TakeMessages(messages);
        std::this_thread::sleep_for(1ms);
    }
    return messages;
}

class JackBackendTest : public JackMidiTest {
  protected:
    // Opens `out` on the peer's input and `in` on the peer's output.
    void Connect(const testing_support::MidiPeerProcess& peer, CMidiOutPort& out, CMidiInPort& in) {
        ASSERT_TRUE(peer.ready());
        const int outDevice = OutDeviceNamed(peer.inPort());
        const int inDevice = InDeviceNamed(peer.outPort());
        // Both indexes are checked before the casts, which would turn a negative one into a large
        // device number.
        ASSERT_GE(outDevice, 0);
        ASSERT_GE(inDevice, 0);
        ASSERT_TRUE(out.Open(static_cast<unsigned>(outDevice)));
        ASSERT_TRUE(in.Open(static_cast<unsigned>(inDevice)));
        EXPECT_EQ(out.name(), peer.inPort());
        EXPECT_EQ(in.name(), peer.outPort());
        EXPECT_EQ(out.deviceId(), outDevice);
    }

    testing_support::TempFolder folder;
};

TEST_F(JackBackendTest, SentBytesArriveIdenticalAndAWholeSysExComesBackWhole) {
    const std::string record = folder.path() + "/received.txt";
    testing_support::MidiPeerProcess peer({"--record", record, "--echo"});
    // The ports are declared after the peer, so they are destroyed first and close while the peer
    // still runs.
    CMidiOutPort out;
    CMidiInPort in;
    ASSERT_NO_FATAL_FAILURE(Connect(peer, out, in));

    const Bytes sysex = LongSysEx();
    out.SendControlChange(7, 100, 2);
    out.SendProgramChange(36, 2, 5, 3);
    ASSERT_EQ(out.SendLongMessage(sysex.data(), static_cast<int>(sysex.size())), 1843);
    const Bytes shortSysEx = {0xF0, 0x43, 0x10, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};
    ASSERT_EQ(out.SendLongMessage(shortSysEx.data(), static_cast<int>(shortSysEx.size())), 9);

    // The control change goes out on channel 2 as B2. The program change becomes three messages:
    // bank parts 36 and 2 as 24 and 02, both on channel 0, and then program 5 on channel 3 as C3
    // 05.
    const std::vector<std::string> expected = {
        "B2 07 64", "B0 00 24", "B0 20 02", "C3 05", HexLine(sysex), HexLine(shortSysEx),
    };
    EXPECT_EQ(testing_support::WaitForLines(record, expected.size(), 20s), expected);
    // The echo: channel messages are no SysEx and are dropped; both SysEx come back whole.
    EXPECT_EQ(Receive(in, 2), (std::vector<Bytes>{sysex, shortSysEx}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(JackBackendTest, AnAnswerSplitInPiecesArrivesJoinedAndBytesOutsideSysExAreDropped) {
    const Bytes sysex = LongSysEx();
    const std::string replies = folder.path() + "/replies.txt";
    // The first line surrounds the long SysEx with noise: bytes that end in F7 but have no F0
    // before them, and a note-on after it. The unnamed stream is destroyed at the end of the
    // statement, so the file is complete before the peer starts.
    std::ofstream(replies) << "43 10 5C 20 F7 " << HexLine(sysex) << " 90 40 7F\n"
                           << "F0 43 10 5C 01 F7\n";
    testing_support::MidiPeerProcess peer({"--replies", replies, "--split"});
    CMidiOutPort out;
    CMidiInPort in;
    ASSERT_NO_FATAL_FAILURE(Connect(peer, out, in));

    const Bytes request = {0xF0, 0x43, 0x20, 0x5C, 0x20, 0x00, 0x00, 0xF7};
    ASSERT_EQ(out.SendLongMessage(request.data(), static_cast<int>(request.size())), 8);
    // The first request draws the first line of the replies and the second request the next.
    // Asking for one message at a time shows that neither answer leaks into the other.
    EXPECT_EQ(Receive(in, 1), (std::vector<Bytes>{sysex}));
    ASSERT_EQ(out.SendLongMessage(request.data(), static_cast<int>(request.size())), 8);
    EXPECT_EQ(Receive(in, 1), (std::vector<Bytes>{{0xF0, 0x43, 0x10, 0x5C, 0x01, 0xF7}}));
    // Nothing else follows.
    EXPECT_TRUE(Receive(in, 1, 100ms).empty());
}

TEST_F(JackBackendTest, APortThatIsGoneOpensNothing) {
    CMidiOutPort out;
    // Indexes run from 0, so the count itself is the first one without a device.
    EXPECT_FALSE(out.Open(platform::Midi().OutDeviceCount()));
    EXPECT_FALSE(out.IsOpen());
    EXPECT_TRUE(out.ReportError());
    CMidiInPort in;
    EXPECT_FALSE(in.Open(platform::Midi().InDeviceCount()));
    EXPECT_FALSE(in.IsOpen());
    // Only the out port was asked to report, so the failure of the in port adds no box.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// The API is chosen once, quietly; the variable overrides the machine's choice, and "none"
// gives a system without devices even while a server runs.
TEST_F(JackBackendTest, TheVariableChoosesTheApiAndNothingIsPrinted) {
    // The peer needs no options: it is here only to own a port that can be listed.
    testing_support::MidiPeerProcess peer({});
    ASSERT_TRUE(peer.ready());
    // Where the sequencer can be opened for reading and writing, the machine's own choice is
    // expected to be ALSA, and the peer's JACK port is then not listed.
    const bool sequencer = access("/dev/snd/seq", R_OK | W_OK) == 0;
    struct Case {
        const char* value;
        bool listsPeer;
    };
    const Case cases[] = {
        {"none", false},       {"jack", true},
        {"alsa", false},        // an ALSA sequencer does not see JACK's ports
        {"bogus", !sequencer},  // ignored: the machine's choice
        {nullptr, !sequencer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
        // Lives for one round of the loop, so a value does not carry over into the next case. A
        // null value stands for the variable being unset.
        const testing_support::ScopedVariable api(platform::kMidiApiVariable, c.value);
        // Capturing starts before the system is created, so messages printed while an API is tried
        // out are caught too.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool listed = false;
        unsigned devices = 0;
        {
            const std::unique_ptr<platform::MidiSystem> system = platform::CreateMidiSystem();
            platform::InstallMidi(system.get());
            listed = OutDeviceNamed(peer.inPort()) >= 0;
            devices = system->InDeviceCount() + system->OutDeviceCount();
            // The fixture's system goes back in before `system` is destroyed at the end of the
            // block; otherwise the installed pointer would dangle.
            platform::InstallMidi(midi.get());
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(listed, c.listsPeer);
        // A std::string must not be built from a null pointer, so the unset case is compared as an
        // empty text.
        if (std::string(c.value == nullptr ? "" : c.value) == "none") {
            EXPECT_EQ(devices, 0u);
        }
    }
}

// A server of its own, stopped in the middle of a send: the send ends with the out error at
// once instead of waiting for a cycle that never comes. The JACK side runs in a child process,
// which a hang would not take the test run with.
TEST(JackServerGone, ASendToAStoppedServerEndsWithTheOutErrorInsteadOfWaiting) {
    testing_support::TempFolder folder;
    // The suffix keeps this server apart from the one the other tests use, so stopping it does not
    // disturb them.
    const std::string name = std::string(TARROW_JACK_SERVER) + "-gone";
    const std::string server = std::string("bash ") + TARROW_JACK_SERVER_SCRIPT + " %s " + name +
                               " " + folder.path() + " >/dev/null";
    const auto run = [&](const char* action) {
        // The action replaces the two characters of %s, so "start" needs three more and the
        // terminating zero one; 16 leaves room to spare.
        std::vector<char> command(server.size() + 16);
        std::snprintf(command.data(), command.size(), server.c_str(), action);
        return std::system(command.data());
    };
    run("start");
    // Set before the child is started, so jack_lsp, the child and the peer inherit it and reach
    // this server.
    const testing_support::ScopedVariable jackServer("JACK_DEFAULT_SERVER", name.c_str());
    // jack_lsp fails when it cannot reach a server, which serves as the test for a successful
    // start.
    if (std::system("jack_lsp >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no JACK server " << name << " could be started (jackd from jackd2)";
    }
    const testing_support::ChildOutcome outcome = testing_support::RunInChild(
        [&] {
            // Boxes and MIDI system are created inside the child, as nothing the child records in
            // memory reaches the parent. Its verdict goes back as the exit status.
            platform::ScriptedMessageBoxes boxes;
            platform::InstallMessageBoxes(&boxes);
            platform::RtMidiSystem system(platform::MidiApi::kJack);
            platform::InstallMidi(&system);
            testing_support::MidiPeerProcess peer({});
            CMidiOutPort out;
            int device = -1;
            for (unsigned d = 0; d < system.OutDeviceCount(); ++d) {
                platform::MidiDeviceCaps caps;
                if (system.OutDeviceCaps(d, caps) == platform::MidiResult::kNoError &&
                    caps.productName == peer.inPort()) {
                    device = static_cast<int>(d);
                }
            }
            const Bytes dump = LongSysEx();
            const int size = static_cast<int>(dump.size());
            // The order matters: the device is opened only with a valid index and sent to only
            // once open. One full send proves that the connection worked before the stop, and
            // status 10 marks a failure up to here.
            if (!peer.ready() || device < 0 || !out.Open(static_cast<unsigned>(device)) ||
                out.SendLongMessage(dump.data(), size) != size) {
                return 10;
            }
            run("stop");
            int sends = 0;
            // Some sends may still be accepted after the stop. The limit of 1000 ends the loop if
            // none is ever refused, and status 11 then reports it.
            while (sends < 1000 && out.SendLongMessage(dump.data(), size) == size) {
                ++sends;
            }
            const bool quiet = out.SendLongMessage(dump.data(), size) == 0;
            const bool oneBox = boxes.shown().size() == 1 &&
                                boxes.shown()[0].text == "The MIDI device is not connected.";
            // Both are taken out before the locals they point to are destroyed.
            platform::InstallMidi(nullptr);
            platform::InstallMessageBoxes(nullptr);
            return sends < 1000 && quiet && oneBox && !out.IsOpen() ? 0 : 11;
        },
        30s);
    // Stops the server again from the parent, because the child may have ended before its own
    // stop.
    run("stop");
    // Three checks tell a hang, a crash and a wrong result apart.
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
