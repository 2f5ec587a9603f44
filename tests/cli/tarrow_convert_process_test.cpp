// tarrow-convert run as a process, with standard input from /dev/null and both output streams
// in files, so that it never sees a terminal.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Program() {
    const char* bin = getenv("TARROW_BIN_DIR");
    return std::string(bin != nullptr ? bin : ".") + "/tarrow-convert";
}

// Runs `prefix` tarrow-convert `arguments` in `folder` through the shell.
ProcessRun RunIn(const testing_support::TempFolder& folder, const std::string& arguments,
                 const std::string& prefix = "") {
    const std::string out = folder.File(".stdout");
    const std::string err = folder.File(".stderr");
    const std::string command = "cd " + Quoted(folder.path()) + " && " + prefix +
                                Quoted(Program()) + " " + arguments + " </dev/null >" +
                                Quoted(out) + " 2>" + Quoted(err);
    ProcessRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

const Bytes kOld = {'o', 'l', 'd'};

TEST(TarrowConvert, ConvertsToTheNamedOutputAndSummarises) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    const ProcessRun run = RunIn(folder, "bank.w2b out.ANS");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(testing_support::ReadAll(folder.File("out.ANS")) == bank_fixture::SmallBankAns());
    EXPECT_EQ(run.err,
              "tarrow-convert: out.ANS: ANS file was generated successfully!\n"
              "tarrow-convert: bank.w2b -> out.ANS: 1 copied, 1 widened, 0 rebuilt, 126 empty\n");
    EXPECT_EQ(run.out, "");

    const ProcessRun quiet = RunIn(folder, "-q -f -o other.bin bank.w2b");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(testing_support::ReadAll(folder.File("other.bin")) == bank_fixture::SmallBankAns());
}

TEST(TarrowConvert, ReplacesAnExistingOutputOnlyWithForce) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("bank.ans"), kOld);

    const ProcessRun refused = RunIn(folder, "bank.w2b");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("tarrow-convert: bank.ans: Output file exists! Replace?"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(testing_support::ReadAll(folder.File("bank.ans")), kOld);

    const ProcessRun quietRefused = RunIn(folder, "-q bank.w2b");
    EXPECT_EQ(quietRefused.status, 1);
    EXPECT_NE(quietRefused.err.find("Output file exists!"), std::string::npos);

    const ProcessRun forced = RunIn(folder, "--force bank.w2b");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(testing_support::ReadAll(folder.File("bank.ans")) == bank_fixture::SmallBankAns());
}

TEST(TarrowConvert, AFailedInputDoesNotStopTheOthers) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("C.W2B"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    std::filesystem::create_directory(folder.File("dir.w2b"));

    const ProcessRun run = RunIn(folder, "a.w2b missing.w2b empty.w2b dir.w2b C.W2B");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(testing_support::ReadAll(folder.File("a.ans")) == bank_fixture::SmallBankAns());
    EXPECT_TRUE(testing_support::ReadAll(folder.File("C.ans")) == bank_fixture::SmallBankAns());
    EXPECT_NE(run.err.find("tarrow-convert: missing.w2b: W2B file not found!\n"),
              std::string::npos);
    EXPECT_NE(run.err.find("tarrow-convert: empty.w2b: No voices found in W2B file!\n"),
              std::string::npos);
    EXPECT_NE(run.err.find("tarrow-convert: dir.w2b: Cannot read W2B file!\n"), std::string::npos);
    EXPECT_EQ(
        testing_support::EntryNames(folder.path()),
        (std::vector<std::string>{"C.W2B", "C.ans", "a.ans", "a.w2b", "dir.w2b", "empty.w2b"}));
}

TEST(TarrowConvert, UsageErrorsExitWithTwo) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    for (const std::string arguments :
         {"", "--bogus a.w2b", "-o x.ans a.w2b b.w2b", "a.w2b b.w2b c.ans", "--list -o x a.w2b"}) {
        const ProcessRun run = RunIn(folder, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"a.w2b"}));
}

TEST(TarrowConvert, VersionAndHelp) {
    testing_support::TempFolder folder;
    const ProcessRun version = RunIn(folder, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Tarrow Converter 1.0.0\n");
    const ProcessRun help = RunIn(folder, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--force"), std::string::npos);
    EXPECT_NE(help.out.find("--list"), std::string::npos);
}

TEST(TarrowConvert, ListsMessagesAndSlotsWithoutConverting) {
    testing_support::TempFolder folder;
    Bytes badChecksum = bank_fixture::VoiceDump(2, bank_fixture::VoiceData(1832, 3));
    badChecksum[badChecksum.size() - 2] ^= 0x01;
    testing_support::WriteAll(
        folder.File("bank.w2b"),
        bank_fixture::W2bFile({bank_fixture::VoiceDump(0, bank_fixture::VoiceData(1832, 1)),
                               bank_fixture::ParameterChange({0x20, 0x00, 0x05}, {0x40}),
                               {0xAA, 0xF7},
                               bank_fixture::VoiceDump(1, bank_fixture::VoiceData(296, 2)),
                               badChecksum}));
    const ProcessRun run = RunIn(folder, "--list bank.w2b");
    EXPECT_EQ(run.status, 0) << run.err;
    // Offsets: 848, then 848 + 1843, then 2 bytes dropped, then + 9 + 2.
    for (const std::string line : {
             "     1     848  bulk dump         20 00 00  1832  right\n",
             "     2    2691  parameter change  20 00 05     1  -\n",
             "     3    2702  bulk dump         20 01 00   296  right\n",
             "     4    3009  bulk dump         20 02 00  1832  wrong\n",
             "4 messages kept\n",
             "     0  20 00 00  copied\n",
             "     1  20 01 00  widened\n",
             "     2  20 02 00  copied\n",
             "   127  20 7F 00  empty\n",
             "2 copied, 1 widened, 0 rebuilt, 125 empty\n",
         }) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"bank.w2b"}));

    EXPECT_EQ(RunIn(folder, "--list missing.w2b").status, 1);
}

// A real write failure: a file-size limit far below the ANS file's 236,430 bytes.
TEST(TarrowConvert, AWriteFailureKeepsTheOldOutput) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    testing_support::WriteAll(folder.File("bank.ans"), kOld);
    const ProcessRun run = RunIn(folder, "-f bank.w2b", "ulimit -f 100 && ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarrow-convert: bank.ans: Cannot write ANS file!\n");
    EXPECT_EQ(testing_support::ReadAll(folder.File("bank.ans")), kOld);
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"bank.ans", "bank.w2b"}));
}

TEST(TarrowConvert, ConvertsTheDemoBank) {
    testing_support::TempFolder folder;
    const char* source = getenv("TARROW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const ProcessRun run =
        RunIn(folder, Quoted(std::string(source) + "/examples/demo.w2b") + " demo.ans");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size(folder.File("demo.ans")), 236430u);
    EXPECT_NE(run.err.find(": 40 copied, 80 widened, 0 rebuilt, 8 empty\n"), std::string::npos)
        << run.err;
}

}  // namespace
