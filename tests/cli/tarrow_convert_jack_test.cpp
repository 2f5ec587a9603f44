// tarrow-convert --ports and --send as processes against the tests' MIDI peer on the private JACK
// server: the peer's port listed and chosen, every dump delivered byte for byte as the .ans file
// holds it, the device number, a peer that goes away, Ctrl-C and the progress bar.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "bank_fixture.h"
#include "convert_process.h"
#include "midi_jack_fixture.h"
#include "midi_peer_process.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using convert_process::ProcessRun;
using convert_process::Quoted;
using convert_process::RunIn;
using testing_support::MidiPeerProcess;
using testing_support::WaitForLines;

// The same layout as in the ANS file: a 14-byte header, then records of 4 length bytes and an
// 1843-byte dump.
constexpr std::size_t kHeader = 14;
constexpr std::size_t kRecord = 1847;
constexpr std::size_t kDump = 1843;
// An upper limit for the peer to record what was sent.
constexpr auto kDeadline = std::chrono::seconds(20);

// The dump of `slot` in an ANS file's bytes as the peer records it: hex text, blanks between.
std::string DumpLine(const Bytes& ans, int slot, int deviceNumber = 0) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t start = kHeader + kRecord * static_cast<std::size_t>(slot) + 4;
    std::string line;
    for (std::size_t i = start; i < start + kDump; ++i) {
        // Byte two of the dump is replaced by the device number, as the command does when sending.
        // The other bytes come from the file unchanged.
        const uint8_t byte = i == start + 2 ? static_cast<uint8_t>(deviceNumber) : ans[i];
        if (!line.empty()) {
            line += ' ';
        }
        // The high four bits come first, so 0xF0 becomes F0. A whole dump gives 1843 * 3 - 1 =
        // 5528 characters.
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
    }
    return line;
}

class TarrowConvertJack : public JackMidiTest {
  protected:
    void SetUp() override {
        JackMidiTest::SetUp();
        // A skip raised in the base class's SetUp leaves that function alone and not this one, so
        // it has to be asked for here.
        if (IsSkipped()) {
            return;
        }
        testing_support::WriteAll(folder.File("small.w2b"), bank_fixture::SmallBank());
        testing_support::WriteAll(folder.File("voices.w2b"), bank_fixture::ShortVoiceBank(4));
        testing_support::WriteAll(folder.File("voices.ans"), bank_fixture::ShortVoiceAns(6));
    }

    // Runs tarrow-convert with the data folder inside the test's folder.
    ProcessRun Run(const std::string& arguments) {
        // The data folder is moved into the test's folder. The user's own is left alone, and
        // anything the program writes there appears among the folder's entries.
        return RunIn(folder, arguments, "XDG_DATA_HOME=" + Quoted(folder.File("data")) + " ");
    }

    std::string Record() const { return folder.File("record.txt"); }

    testing_support::TempFolder folder;
};

TEST_F(TarrowConvertJack, PortsListsThePeersPortAndTouchesNothing) {
    const MidiPeerProcess peer({});
    ASSERT_TRUE(peer.ready());
    // The expected number is looked up at run time, as it depends on which other ports the server
    // has.
    const int index = OutDeviceNamed(peer.inPort());
    ASSERT_GE(index, 0);
    const ProcessRun run = Run("--ports");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(std::to_string(index) + "\t" + peer.inPort() + "\n"), std::string::npos)
        << run.out;
    // The list names the three files of SetUp. Even the data folder must not have been created by
    // listing ports.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"small.w2b", "voices.ans", "voices.w2b"}));
}

TEST_F(TarrowConvertJack, SendDeliversEveryDumpAsTheAnsFileHoldsItInSlotOrder) {
    const Bytes voicesAns = bank_fixture::ShortVoiceAns(4);
    const Bytes fileAns = bank_fixture::ShortVoiceAns(6);
    const Bytes smallAns = bank_fixture::SmallBankAns();
    struct Case {
        std::string arguments;  // after the port
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        // Slots 2 to 127 of the small bank are empty and are not sent.
        {"small.w2b", {DumpLine(smallAns, 0), DumpLine(smallAns, 1)}},
        {"--device-number 9 small.w2b", {DumpLine(smallAns, 0, 9), DumpLine(smallAns, 1, 9)}},
        {"voices.w2b", {}},
        {"--device-number 15 voices.ans", {}},
    };
    // The last two cases are filled in by their position in the list, 2 and 3, so cases must not
    // be moved or put in before them.
    for (int slot = 0; slot < 128; ++slot) {
        cases[2].lines.push_back(DumpLine(voicesAns, slot));
        cases[3].lines.push_back(DumpLine(fileAns, slot, 15));
    }
    for (const Case& c : cases) {
        // The port by a part of its name in another case, and by its number; a peer for each.
        for (const bool byNumber : {false, true}) {
            const std::string record = Record() + (byNumber ? ".number" : ".name");
            const MidiPeerProcess peer({"--record", record});
            ASSERT_TRUE(peer.ready());
            // The first 12 characters of the peer's name are its prefix, tarrow-peer-. What
            // follows, joined to an upper-case PEER-, picks out this peer while testing a partial
            // match in another case.
            const std::string port = byNumber ? std::to_string(OutDeviceNamed(peer.inPort()))
                                              : "PEER-" + peer.name().substr(12);
            const ProcessRun run = Run("--send " + port + " --delay 0 " + c.arguments);
            EXPECT_EQ(run.status, 0) << c.arguments << "\n" << run.err;
            // The command can end before the peer has written its last line, so the record is
            // waited for and not read at once.
            const std::vector<std::string> got = WaitForLines(record, c.lines.size(), kDeadline);
            EXPECT_EQ(got.size(), c.lines.size()) << c.arguments;
            EXPECT_TRUE(got == c.lines) << c.arguments;
            // The bank is the last word of the arguments: for --device-number 9 small.w2b the text
            // after the last blank is small.w2b.
            const std::string bank = c.arguments.substr(c.arguments.rfind(' ') + 1);
            EXPECT_EQ(run.err, "tarrow-convert: " + bank + " -> " + peer.inPort() + ": " +
                                   std::to_string(c.lines.size()) + " voices sent\n");
            // The next case records under the same name, and old lines would be counted with its
            // own.
            std::remove(record.c_str());
        }
    }
}

TEST_F(TarrowConvertJack, AnUnknownOrAmbiguousPortIsOneLineAndTouchesNothing) {
    // Two peers are needed so that their common prefix matches more than one port.
    const MidiPeerProcess first({});
    const MidiPeerProcess second({});
    ASSERT_TRUE(first.ready() && second.ready());
    struct Case {
        std::string port;
        std::string start;  // how the line starts after the program's name
    };
    const std::vector<Case> cases = {
        {"999", "no MIDI output port 999: the ports are "},
        {"no-such-synth", "no MIDI output port matches 'no-such-synth': the ports are "},
        {"tarrow-peer-", "'tarrow-peer-' matches several MIDI output ports: "},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Run("--send " + c.port + " small.w2b");
        EXPECT_EQ(run.status, 1) << c.port;
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix.
        EXPECT_EQ(run.err.rfind("tarrow-convert: " + c.start, 0), 0u) << run.err;
        // The first line break being the last character proves that the error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // Both ports must be listed in all three cases, so that the user can correct the choice
        // from the message.
        EXPECT_NE(run.err.find("'" + first.inPort() + "'"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("'" + second.inPort() + "'"), std::string::npos) << run.err;
    }
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"small.w2b", "voices.ans", "voices.w2b"}));
}

TEST_F(TarrowConvertJack, APeerThatGoesAwayMidSendIsReportedOnceAndExitsWithOne) {
    const MidiPeerProcess peer({"--record", Record(), "--close-after", "3"});
    ASSERT_TRUE(peer.ready());
    // With 20 milliseconds between dumps the whole bank takes more than two seconds, which leaves
    // time for the peer to go away while dumps are still due.
    const ProcessRun run = Run("--send " + peer.inPort() + " --delay 20 voices.w2b");
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string outError = "tarrow-convert: MIDI Out Error: ";
    const std::size_t at = run.err.find(outError);
    ASSERT_EQ(at, 0u) << run.err;
    EXPECT_EQ(run.err.find(outError, at + 1), std::string::npos) << run.err;
    // The number before this text is left open, because how many dumps the sender hands over
    // before it notices the loss depends on timing.
    const std::string tail = " of 128 voices sent\n";
    EXPECT_EQ(run.err.substr(run.err.size() - tail.size()), tail) << run.err;
    // Two lines in all: the error and the count of voices sent. A third would mean that the
    // failure was reported again for later dumps.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(WaitForLines(Record(), 3, kDeadline).size(), 3u);
}

TEST_F(TarrowConvertJack, CtrlCStopsAfterTheDumpUnderWay) {
    const MidiPeerProcess peer({"--record", Record()});
    ASSERT_TRUE(peer.ready());
    const std::string log = folder.File("log.txt");
    // At 300 milliseconds a dump the bank would take about 38 seconds, so a signal after the
    // second recorded dump comes well before the end.
    const pid_t child = convert_process::Start(
        folder.path(), {"--send", peer.inPort(), "--delay", "300", "voices.w2b"}, log);
    ASSERT_EQ(WaitForLines(Record(), 2, kDeadline).size(), 2u);
    kill(child, SIGINT);
    // 130 is 128 plus 2, the number of SIGINT.
    EXPECT_EQ(convert_process::Wait(child), 130);
    const std::string text = convert_process::ReadText(log);
    EXPECT_NE(text.find("tarrow-convert: interrupted\n"), std::string::npos) << text;
    // Asking for all 128 lines makes this wait out the full second, so dumps still on their way
    // after the interrupt are gathered too.
    const std::vector<std::string> got = WaitForLines(Record(), 128, std::chrono::seconds(1));
    ASSERT_GE(got.size(), 2u);
    EXPECT_LT(got.size(), 128u);
    const Bytes ans = bank_fixture::ShortVoiceAns(4);
    for (std::size_t slot = 0; slot < got.size(); ++slot) {
        // Comparing whole lines shows that the last dump was completed and not cut off by the
        // signal.
        EXPECT_EQ(got[slot], DumpLine(ans, static_cast<int>(slot))) << slot;
    }
    EXPECT_NE(text.find(" of 128 voices sent\n"), std::string::npos) << text;
}

TEST_F(TarrowConvertJack, ATerminalShowsTheDumpsSentInAProgressBar) {
    const MidiPeerProcess peer({});
    ASSERT_TRUE(peer.ready());
    // A new pseudo terminal may have no width set, so stty gives it 80 columns before the program
    // starts.
    const std::string command = "stty cols 80; " + Quoted(convert_process::Program()) + " --send " +
                                Quoted(peer.inPort()) + " --delay 5 voices.w2b";
    // The program needs a terminal to draw the bar, and script provides one. Its option -e passes
    // on the exit status of the command. What the program prints to either stream goes to that
    // terminal, so it is all looked for in run.out.
    const ProcessRun run =
        convert_process::RunShell(folder, "XDG_DATA_HOME=" + Quoted(folder.File("data")) +
                                              " script -qec " + Quoted(command) + " /dev/null");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The carriage return and the erase sequence ESC [ K redraw the bar in place on one line.
    EXPECT_NE(run.out.find("\r\x1b[K["), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("/128 voices.w2b: slot "), std::string::npos) << run.out;
    // The bar must be erased before the closing line is printed. The expected text stops short of
    // the line break, as a terminal turns it into a carriage return and a line feed.
    EXPECT_NE(run.out.find("\r\x1b[Ktarrow-convert: voices.w2b -> " + peer.inPort() +
                           ": 128 voices sent"),
              std::string::npos)
        << run.out;
}

}  // namespace
