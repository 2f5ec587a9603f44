// tarrow-convert --ports and --send run as processes: their usage errors, and a machine without a
// MIDI system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "convert_process.h"
#include "temp_folder.h"

namespace {

using convert_process::ProcessRun;
using convert_process::Quoted;
using convert_process::RunIn;

// The data folder inside the test's folder, where a device would make it.
std::string DataHome(const testing_support::TempFolder& folder) {
    // The space at the end lets a caller add another assignment or have the command follow
    // directly. Were the folder created, it would appear as `data` among the entries that the
    // tests compare.
    return "XDG_DATA_HOME=" + Quoted(folder.File("data")) + " ";
}

TEST(TarrowConvertSend, UsageErrorsExitWithTwoBeforeAnyMidiIsAsked) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    // One command line that must be refused, with the words that tell its error from the others.
    struct Case {
        std::string arguments;
        std::string problem;  // a part of the error line
    };
    // The cases fall into four groups: files missing or not wanted, options that exclude each
    // other, options that need --send, and values out of range. The numbers 16, -1 and 60001 are
    // there to be refused; `soon` is no number at all. The last case names standard input twice,
    // though it can be read through only once.
    const std::vector<Case> cases = {
        {"--ports a.w2b", "--ports takes no file"},
        {"--send", "--send"},
        {"--send 0", "--send needs a port and at least one bank"},
        {"--ports --send 0 a.w2b", "excludes"},
        {"--send 0 -o x.ans a.w2b", "excludes"},
        {"--send 0 -d . a.w2b", "excludes"},
        {"--send 0 --list a.w2b", "excludes"},
        {"--send 0 -f a.w2b", "excludes"},
        {"--ports -n", "excludes"},
        {"--send 0 -j 2 a.w2b", "excludes"},
        {"--send 0 --device-number 16 a.w2b", "--device-number"},
        {"--send 0 --device-number -1 a.w2b", "--device-number"},
        {"--device-number 3 a.w2b", "requires --send"},
        {"--send 0 --delay -1 a.w2b", "--delay"},
        {"--send 0 --delay 60001 a.w2b", "--delay"},
        {"--send 0 --delay soon a.w2b", "--delay"},
        {"--delay 0 a.w2b", "requires --send"},
        {"--send 0 - -", "standard input (-) can be sent only once"},
    };
    for (const Case& c : cases) {
        // No MIDI system either way: a usage error is found before one is looked for.
        const ProcessRun run =
            RunIn(folder, c.arguments, DataHome(folder) + "TARROW_MIDI_API=none ");
        // The status tells the order of the checks: with the MIDI system switched off, a run that
        // looked for one first would end with 1, as the next test shows.
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.err.rfind("tarrow-convert: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find("Try 'tarrow-convert --help'"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
    // Neither an output such as x.ans nor the data folder may be left by any of the cases.
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"a.w2b"}));
}

// The systems differ in what absence means. On Windows an empty list of ports is a success without
// output, and only sending fails; elsewhere even --ports fails, as there is no system to ask.
TEST(TarrowConvertSend, WithoutAMidiSystemEachCommandIsOneLineAndTouchesNothing) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
#ifdef _WIN32
    // WinMM is always there; a machine without MIDI devices lists no port and has none to send to.
    const ProcessRun ports = RunIn(folder, "--ports", DataHome(folder));
    EXPECT_EQ(ports.status, 0) << ports.err;
    // Joining both streams checks in one step that the command said nothing at all.
    EXPECT_EQ(ports.out + ports.err, "");
    // A port can be given by number or by a part of its name, and each form has its own message.
    // -q in the second case does not silence the error.
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"--send 0 a.w2b", "tarrow-convert: no MIDI output port 0: there is no MIDI output port\n"},
        {"--send peer -q a.w2b",
         "tarrow-convert: no MIDI output port matches 'peer': there is no MIDI output port\n"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = RunIn(folder, c.arguments, DataHome(folder));
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
#else
    for (const std::string arguments : {"--ports", "--send 0 a.w2b", "--send peer -q a.w2b"}) {
        const ProcessRun run = RunIn(folder, arguments, DataHome(folder) + "TARROW_MIDI_API=none ");
        EXPECT_EQ(run.status, 1) << arguments;
        // The text is the same for all three commands, with and without -q, and being compared
        // whole it leaves no room for a second line.
        EXPECT_EQ(run.err,
                  "tarrow-convert: no MIDI system: neither the ALSA sequencer nor a JACK server is "
                  "running\n")
            << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
#endif
    // The bank was neither converted nor changed into anything else on disk, and no data folder
    // was made.
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"a.w2b"}));
}

TEST(TarrowConvertSend, HelpNamesTheOptions) {
    testing_support::TempFolder folder;
    // TARROW_MIDI_API is not set here, so the help has to succeed whether or not the machine has a
    // MIDI system.
    const ProcessRun help = RunIn(folder, "--help", DataHome(folder));
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"--ports", "--send", "--device-number", "--delay", "700 ms"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
