// tarrow-convert run as a process, with standard input from /dev/null and both output streams
// in files, so that it never sees a terminal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "convert_process.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;

using convert_process::ProcessRun;
using convert_process::Quoted;
using convert_process::RunIn;
using convert_process::WithSystemReasons;

// Content that no conversion writes, so that finding it again proves the earlier output untouched.
const Bytes kOld = {'o', 'l', 'd'};

// The output is named in both ways: as the last file on the line, and with -o.
TEST(TarrowConvert, ConvertsToTheNamedOutputAndSummarises) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    // The second name is taken as the output and not as another bank, although its extension is in
    // capitals; it is used as written.
    const ProcessRun run = RunIn(folder, "bank.w2b out.ANS");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(testing_support::ReadAll(folder.File("out.ANS")) == bank_fixture::SmallBankAns());
    EXPECT_EQ(run.err,
              "tarrow-convert: bank.w2b -> out.ANS: 1 copied, 1 widened, 0 rebuilt, 126 empty\n");
    // Reports go to standard error, which leaves standard output free for an ANS file or a
    // listing.
    EXPECT_EQ(run.out, "");

    // After -o the name may have any extension, and the option may stand before the input. -q then
    // drops even the line for a success.
    const ProcessRun quiet = RunIn(folder, "-q -f -o other.bin bank.w2b");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(testing_support::ReadAll(folder.File("other.bin")) == bank_fixture::SmallBankAns());
}

// Three runs on the same old output, in an order that matters: the two refusals must leave it as
// it was, and only then may the forced run replace it.
TEST(TarrowConvert, ReplacesAnExistingOutputOnlyWithForce) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("bank.ans"), kOld);

    // Standard input is /dev/null, so nobody can answer the question; that counts as a no and
    // gives status 1.
    const ProcessRun refused = RunIn(folder, "bank.w2b");
    EXPECT_EQ(refused.status, 1);
    // Only the start of the question is looked for, so this check does not depend on what follows
    // it.
    EXPECT_NE(refused.err.find("tarrow-convert: bank.ans: Output file exists! Replace?"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(testing_support::ReadAll(folder.File("bank.ans")), kOld);

    // -q silences reports of success, not the reason for a failure.
    const ProcessRun quietRefused = RunIn(folder, "-q bank.w2b");
    EXPECT_EQ(quietRefused.status, 1);
    EXPECT_NE(quietRefused.err.find("Output file exists!"), std::string::npos);

    const ProcessRun forced = RunIn(folder, "--force bank.w2b");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(testing_support::ReadAll(folder.File("bank.ans")) == bank_fixture::SmallBankAns());
}

// The three bad inputs stand between two good ones, so the last bank is converted only if the run
// carries on after each kind of failure.
TEST(TarrowConvert, AFailedInputDoesNotStopTheOthers) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("C.W2B"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    // This name exists, so it gets past the check for a missing file and fails later, when it is
    // read.
    std::filesystem::create_directory(folder.File("dir.w2b"));

    const ProcessRun run = RunIn(folder, "a.w2b missing.w2b empty.w2b dir.w2b C.W2B");
    // One failed input is enough for status 1, however many others were converted.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(testing_support::ReadAll(folder.File("a.ans")) == bank_fixture::SmallBankAns());
    EXPECT_TRUE(testing_support::ReadAll(folder.File("C.ans")) == bank_fixture::SmallBankAns());
    // Each failure names its file and ends with the system's reason where there is one; the
    // tally closes the run.
    EXPECT_EQ(WithSystemReasons(run.err),
              WithSystemReasons(
                  "tarrow-convert: a.w2b -> a.ans: 1 copied, 1 widened, 0 rebuilt, 126 empty\n"
                  "tarrow-convert: missing.w2b: W2B file not found! (No such file or directory)\n"
                  "tarrow-convert: empty.w2b: No voices found in W2B file!\n"
                  "tarrow-convert: dir.w2b: Cannot read W2B file! (Is a directory)\n"
                  "tarrow-convert: C.W2B -> C.ans: 1 copied, 1 widened, 0 rebuilt, 126 empty\n"
                  "tarrow-convert: 2 converted, 3 failed\n"));
    // None of the three failures leaves an ANS file, not even an empty one. C.W2B becomes C.ans:
    // the stem keeps its capital while the extension is always written small.
    EXPECT_EQ(
        testing_support::EntryNames(folder.path()),
        (std::vector<std::string>{"C.W2B", "C.ans", "a.ans", "a.w2b", "dir.w2b", "empty.w2b"}));
}

TEST(TarrowConvert, UsageErrorsExitWithTwo) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    // Each entry breaks one rule: no input, an unknown option, one output for two banks (with -o
    // and as the last name), an output for a listing, -f against -n, a job count of zero or no
    // number, --json without --list, -o together with -d, and a lone dash, which gives no name to
    // derive an output from.
    for (const std::string arguments :
         {"", "--bogus a.w2b", "-o x.ans a.w2b b.w2b", "a.w2b b.w2b c.ans", "--list -o x a.w2b",
          "-f -n a.w2b", "-j 0 a.w2b", "-j x a.w2b", "--json a.w2b", "-o x -d . a.w2b", "-"}) {
        const ProcessRun run = RunIn(folder, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // A match at position 0 means that the error comes first, before the hint about --help.
        EXPECT_EQ(run.err.rfind("tarrow-convert: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try 'tarrow-convert --help' for more information.\n"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_NE(RunIn(folder, "--bogus a.w2b").err.find("unknown option '--bogus'"),
              std::string::npos);
    EXPECT_NE(RunIn(folder, "-j 0 a.w2b").err.find("--jobs"), std::string::npos);
    // Many of these lines name a.w2b, a bank that converts well, yet no output appears: the whole
    // command line is judged before any work starts.
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"a.w2b"}));
}

TEST(TarrowConvert, VersionAndHelpCreateNothingOnDisk) {
    testing_support::TempFolder folder;
    // An assignment in front of the command sets the variable for that one process; the space at
    // the end separates the two. It puts the data folder inside the test's own folder, where the
    // last check would see it if a run created it.
    const std::string data = "XDG_DATA_HOME=" + Quoted(folder.File("data")) + " ";
    const ProcessRun version = RunIn(folder, "--version", data);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Tarrow Converter 1.0.0\n");
    const ProcessRun help = RunIn(folder, "--help", data);
    EXPECT_EQ(help.status, 0);
    // Besides the options, the help has to describe the JSON form of the listing, down to a sample
    // of a slot's line.
    for (const char* option : {"--force", "--no-clobber", "--output-dir", "--jobs", "--list",
                               "--json", "JSON Lines", "\"type\":\"slot\""}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // A refused command line must not create the data folder either.
    EXPECT_EQ(RunIn(folder, "--bogus", data).status, 2);
    EXPECT_TRUE(testing_support::EntryNames(folder.path()).empty());
}

// A bank with a message for every use: voices, a parameter change outside the slots, junk, a
// wrong checksum, a repeated address, a parameter change hiding a voice, another device number.
Bytes ListingBank() {
    // The first ten bytes of a voice are its name, padded with spaces to full length. The listing
    // is expected to drop the padding and show `Brass 1`.
    Bytes named = bank_fixture::VoiceData(1832, 1);
    const std::string name = "Brass 1   ";
    std::copy(name.begin(), name.end(), named.begin());
    Bytes badChecksum = bank_fixture::VoiceDump(2, bank_fixture::VoiceData(1832, 3));
    // The checksum is the last byte but one, before the end of the message. Flipping its lowest
    // bit makes it wrong and still leaves it a data byte below 0x80, so the message keeps its
    // shape.
    badChecksum[badChecksum.size() - 2] ^= 0x01;
    // The order is part of the fixture, since the tests below quote message numbers and offsets.
    // The two junk bytes get no number, so the dump for slot 1 is #3. The second dump for slot 0
    // has to follow the first to count as repeated, and the parameter change for slot 3 has to
    // come before the dump that it hides.
    return bank_fixture::W2bFile(
        {bank_fixture::VoiceDump(0, named),
         bank_fixture::ParameterChange({0x20, 0x00, 0x05}, {0x40}),
         {0xAA, 0xF7},
         bank_fixture::VoiceDump(1, bank_fixture::VoiceData(296, 2)),
         badChecksum,
         bank_fixture::VoiceDump(0, bank_fixture::VoiceData(296, 4)),
         bank_fixture::ParameterChange({0x20, 0x03, 0x00}, {0x01, 0x02}),
         bank_fixture::VoiceDump(3, bank_fixture::VoiceData(296, 5)),
         bank_fixture::BulkDump({0x20, 0x04, 0x00}, bank_fixture::VoiceData(296, 6), 0x01)});
}

// Each expected text is looked for on its own, so the loop checks content and not order; only the
// last text, which spans the end of one bank and the heading of the next, ties two parts together.
// Slot lines that stop after the message number leave out the voice's name.
TEST(TarrowConvert, ListsEveryMessagesUseAndEverySlotsSourceWithoutConverting) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), ListingBank());
    testing_support::WriteAll(folder.File("small.w2b"), bank_fixture::SmallBank());
    const ProcessRun run = RunIn(folder, "--list bank.w2b small.w2b");
    EXPECT_EQ(run.status, 0) << run.err;
    // Offsets: 848, + 1843, + 9, + 2 bytes of junk that are no message, + 307, + 1843, ...
    for (const std::string line : {
             "bank.w2b\n",
             "     1     848  bulk dump         20 00 00  1832  right     slot 0\n",
             "     2    2691  parameter change  20 00 05     1  -         unused: address outside "
             "the slots\n",
             "     3    2702  bulk dump         20 01 00   296  right     slot 1\n",
             "     4    3009  bulk dump         20 02 00  1832  wrong     slot 2\n",
             "     5    4852  bulk dump         20 00 00   296  right     unused: #1 came first at "
             "this address\n",
             "     6    5159  parameter change  20 03 00     2  -         slot 3, empty: not a "
             "voice's size\n",
             "     7    5169  bulk dump         20 03 00   296  right     unused: hidden by "
             "parameter change #6\n",
             "     8    5476  bulk dump         20 04 00   296  right     unused: for device "
             "number "
             "1\n",
             "8 messages, 4 used\n",
             "     0  20 00 00  copied   #1    Brass 1\n",
             "     1  20 01 00  widened  #3",
             "     2  20 02 00  copied   #4",
             "     3  20 03 00  empty    #6\n",
             "     4  20 04 00  empty\n",
             "   127  20 7F 00  empty\n",
             "2 copied, 1 widened, 0 rebuilt, 125 empty\n",
             "warning: slot 2 (20 02 00) copies a voice with a wrong checksum\n",
             // A blank line between banks.
             "checksum\n\nsmall.w2b\n",
         }) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    // No .ans file appears beside either bank.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"bank.w2b", "small.w2b"}));

    // Converting warns about the wrong checksum too.
    const ProcessRun converted = RunIn(folder, "bank.w2b");
    // A wrong checksum is only a warning: the voice is copied all the same and the status stays 0.
    EXPECT_EQ(converted.status, 0);
    EXPECT_NE(converted.err.find("tarrow-convert: bank.w2b: warning: slot 2 (20 02 00) copies a "
                                 "voice with a wrong checksum\n"),
              std::string::npos)
        << converted.err;
}

TEST(TarrowConvert, ListsAsJsonLinesForScripts) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), ListingBank());
    testing_support::WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    const ProcessRun run = RunIn(folder, "--list --json bank.w2b empty.w2b");
    // The second bank has no voices, which gives status 1, but the first is still listed in full.
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        lines.push_back(run.out.substr(start, end - start));
        start = end + 1;
    }
    // Eight messages, 128 slots and the bank's own line, then one error line for the second bank,
    // make 138. So messages are at 0 to 7, slots at 8 to 135, the bank at 136 and the error at
    // 137. ASSERT stops here if the count is off, before the fixed indexes below read past the
    // end.
    ASSERT_EQ(lines.size(), 8u + 128u + 1u + 1u) << run.out;
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;
    }
    // Index 6 is message #7, because messages are numbered from 1. It fills no slot, hence the
    // null, and `behind` gives the number of the message that hides it.
    EXPECT_EQ(lines[6],
              "{\"type\":\"message\",\"file\":\"bank.w2b\",\"number\":7,\"offset\":5169,"
              "\"kind\":\"bulk dump\",\"device\":0,\"address\":\"20 03 00\",\"data\":296,"
              "\"checksum\":\"right\",\"use\":\"hidden by a parameter change\",\"slot\":null,"
              "\"behind\":6}");
    // Slot n is at index 8 + n, as slots are numbered from 0 and follow the eight messages.
    EXPECT_EQ(
        lines[8],
        "{\"type\":\"slot\",\"file\":\"bank.w2b\",\"slot\":0,\"address\":\"20 00 00\","
        "\"becomes\":\"copied\",\"message\":1,\"name\":\"Brass 1\",\"checksum_wrong\":false}");
    EXPECT_EQ(lines[136],
              "{\"type\":\"bank\",\"file\":\"bank.w2b\",\"messages\":8,\"copied\":2,\"widened\":1,"
              "\"rebuilt\":0,\"empty\":125}");
    // In this form an error is a line on standard output like the others, so a script finds it in
    // place. The reason is null because the failure did not come from the system.
    EXPECT_EQ(lines[137],
              "{\"type\":\"error\",\"file\":\"empty.w2b\",\"error\":\"No voices found in W2B "
              "file!\",\"reason\":null}");
}

TEST(TarrowConvert, ListingRefusesWhatTheConversionRefuses) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    // Slot addresses run from 20 00 00 to 20 7F 00. This one is a step beyond the last, so the
    // file does hold a voice, but none for a slot, and counts as voiceless.
    testing_support::WriteAll(folder.File("elsewhere.w2b"),
                              bank_fixture::W2bFile({bank_fixture::BulkDump(
                                  {0x20, 0x80, 0x00}, bank_fixture::VoiceData(1832, 1))}));
    for (const char* bank : {"empty.w2b", "elsewhere.w2b"}) {
        const ProcessRun run = RunIn(folder, std::string("--list ") + bank);
        EXPECT_EQ(run.status, 1) << bank;
        EXPECT_EQ(run.err,
                  std::string("tarrow-convert: ") + bank + ": No voices found in W2B file!\n");
        // Not even the bank's heading is printed: a bank is judged before its listing begins.
        EXPECT_EQ(run.out, "");
    }
    const ProcessRun missing = RunIn(folder, "--list missing.w2b");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(
        WithSystemReasons(missing.err),
        WithSystemReasons(
            "tarrow-convert: missing.w2b: W2B file not found! (No such file or directory)\n"));
}

// A real write failure: a file-size limit far below the ANS file's 236,430 bytes.
TEST(TarrowConvert, AWriteFailureKeepsTheOldOutput) {
#ifdef _WIN32
    GTEST_SKIP()
        << "file-size limits (ulimit) are POSIX; atomic_file_win32_test fails a replace instead";
#else
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("bank.ans"), kOld);
    // The limit is set in the shell that then starts the program, which inherits it. 100 blocks
    // are at most 102,400 bytes, so the write breaks off before half of the file is out.
    const ProcessRun run = RunIn(folder, "-f bank.w2b", "ulimit -f 100 && ");
    // By default the signal that comes with an exceeded limit ends a process. A normal exit with 1
    // and the message below show that the program meets it as a failed write instead.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarrow-convert: bank.ans: Cannot write ANS file! (File too large)\n");
    // The old bytes survive although -f allowed replacing them, so the output cannot have been
    // emptied or overwritten before the new data was complete.
    EXPECT_EQ(testing_support::ReadAll(folder.File("bank.ans")), kOld);
    // The partly written file has to be gone as well.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"bank.ans", "bank.w2b"}));
#endif
}

TEST(TarrowConvert, ConvertsTheDemoBank) {
    testing_support::TempFolder folder;
    const char* source = getenv("TARROW_SOURCE_DIR");
    // The variable must be set by whoever runs the tests. ASSERT stops here if it is not, because
    // building a string from a null pointer below is undefined.
    ASSERT_NE(source, nullptr);
    // The output is named, so it lands in the test's folder; left to the default it would be
    // written beside the demo bank in the source tree.
    const ProcessRun run =
        RunIn(folder, Quoted(std::string(source) + "/examples/demo.w2b") + " demo.ans");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size(folder.File("demo.ans")), 236430u);
    // The counts add up to the 128 slots: 40 + 80 + 0 + 8. The search starts after the file names,
    // since the path differs from machine to machine.
    EXPECT_NE(run.err.find(": 40 copied, 80 widened, 0 rebuilt, 8 empty\n"), std::string::npos)
        << run.err;
}

}  // namespace
