// Real faults around tarrow-convert: killed mid-write, inputs that cannot be read, several
// processes writing into one folder at once.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bank_fixture.h"
#include "convert_process.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using convert_process::Start;
using convert_process::Wait;

// The property under test is replacement in one step: whatever the moment of the kill, a reader of
// the output finds the old three bytes or the complete new file.
TEST(TarrowConvertFaults, AKilledConversionLeavesTheOldOrTheWholeNewOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals end the program here; Windows has no SIGKILL";
#else
    testing_support::TempFolder folder;
    const std::string input = folder.File("bank.w2b");
    const std::string output = folder.File("bank.ans");
    testing_support::WriteAll(input, bank_fixture::ShortVoiceBank(3));
    const Bytes expected = bank_fixture::ShortVoiceAns(3);
    const Bytes old = {'o', 'l', 'd'};
    // The fixed seed repeats the same delays in each run of the test, though where a kill lands
    // still depends on the machine.
    std::mt19937 random(42);
    int killedEarly = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        // The old content is put back in each round. Otherwise a finished conversion would leave
        // the new file in place and later rounds could not tell a kept output from a replaced one.
        testing_support::WriteAll(output, old);
        const pid_t child = Start(folder.path(), {"-q", "-f", input}, folder.File("log"));
        // The delay is between 0 and 19999 microseconds, so that kills are spread over start,
        // reading, writing and exit.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        // The child may have finished already. It has not been waited for yet, so its process id
        // is still its own and the signal cannot reach another process.
        kill(child, SIGKILL);
        // Wait gives 128 plus the signal's number for a killed child, 137 for SIGKILL. The
        // comparison adds 1 for such a round and 0 when the conversion ended first.
        killedEarly += Wait(child) == 128 + SIGKILL;
        const Bytes now = testing_support::ReadAll(output);
        ASSERT_TRUE(now == old || now == expected) << "round " << round << ": " << now.size();
        // A kill during the write leaves the temporary file, never a part of the output.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().extension() == ".tmp") {
                // Removing the leftover keeps it from being counted again in the next round.
                ++killedMidWrite;
                std::filesystem::remove(entry.path());
            }
        }
    }
    // The rounds must have hit the conversion itself, not only its end.
    EXPECT_GT(killedEarly, 0);
    // This count is recorded and not asserted, since the write is so short that a run may hit it
    // in no round at all.
    RecordProperty("killed_mid_write", killedMidWrite);
#endif
}

TEST(TarrowConvertFaults, InputsThatCannotBeReadAreReportedAndNothingIsWritten) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and /dev devices are POSIX";
#else
    testing_support::TempFolder folder;
    const std::string fifo = folder.File("pipe.w2b");
    // The pipe has no writer, so a plain blocking open for reading would wait without end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.w2b"));
    const std::string huge = folder.File("huge.w2b");
    testing_support::WriteAll(huge, {0});
    // truncate extends the one-byte file to 65 MiB without writing the data, which makes an
    // oversized input at little cost.
    ASSERT_EQ(truncate(huge.c_str(), 65 * 1024 * 1024), 0);
    std::vector<std::string> inputs = {fifo, folder.File("folder.w2b"), huge, "/dev/zero"};
    // Root can read a file whatever its permission bits say, so the locked input makes sense for
    // other users alone.
    if (geteuid() != 0) {
        const std::string locked = folder.File("locked.w2b");
        testing_support::WriteAll(locked, bank_fixture::ShortVoiceBank(1));
        chmod(locked.c_str(), 0);
        inputs.push_back(locked);
    }
    for (const std::string& input : inputs) {
        const std::string output = folder.File("out.ans");
        // All inputs share one output name. As none may write it, its absence can be checked after
        // each one.
        const pid_t child = Start(folder.path(), {"-f", input, output}, folder.File("log"));
        // Never a hang: a blocked child is killed after ten seconds and fails the test.
        int status = -2;
        // 1000 turns of 10 milliseconds make the ten seconds. WNOHANG lets waitpid return at once
        // while the child is still running.
        for (int waited = 0; waited < 1000 && status == -2; ++waited) {
            int raw = 0;
            if (waitpid(child, &raw, WNOHANG) == child) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (status == -2) {
            kill(child, SIGKILL);
            // The killed child must still be reaped. Its status is dropped on purpose, so -2 stays
            // and the test reports the hang.
            Wait(child);
        }
        EXPECT_EQ(status, 1) << input;
        const std::vector<uint8_t> log = testing_support::ReadAll(folder.File("log"));
        EXPECT_NE(std::string(log.begin(), log.end()).find("Cannot read W2B file!"),
                  std::string::npos)
            << input;
        EXPECT_FALSE(std::filesystem::exists(output)) << input;
    }
#endif
}

// The banks have different seeds, so a temporary file shared by two processes would show up as a
// wrong or mixed output.
TEST(TarrowConvertFaults, ProcessesConvertingIntoOneFolderAtOnceAllSucceed) {
    testing_support::TempFolder folder;
    constexpr int kProcesses = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        testing_support::WriteAll(folder.File("bank" + std::to_string(i) + ".w2b"),
                                  bank_fixture::ShortVoiceBank(i));
    }
    // Starting is a loop of its own, after all inputs are written and before the first wait, so
    // that the processes overlap.
    for (int i = 0; i < kProcesses; ++i) {
        children.push_back(Start(folder.path(),
                                 {"-q", folder.File("bank" + std::to_string(i) + ".w2b")},
                                 folder.File("log" + std::to_string(i))));
    }
    for (pid_t child : children) {
        EXPECT_EQ(Wait(child), 0);
    }
    for (int i = 0; i < kProcesses; ++i) {
        EXPECT_EQ(testing_support::ReadAll(folder.File("bank" + std::to_string(i) + ".ans")),
                  bank_fixture::ShortVoiceAns(i))
            << i;
    }
}

}  // namespace

namespace {

// A batch stopped by Ctrl-C, SIGTERM or SIGHUP at a random moment: no temporary file is left,
// every output is either absent or complete, the run says it was interrupted and exits with
// 128 + the signal.
TEST(TarrowConvertFaults, AnInterruptedBatchLeavesNoTemporaryFileAndNoPartialOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX signals; a console's Ctrl-C cannot be sent under Wine without a console";
#else
    testing_support::TempFolder folder;
    constexpr int kBanks = 150;
    // Names without a folder are passed, which the child resolves in the folder it is started in.
    // The option -f lets the batch run again over outputs that are still there.
    std::vector<std::string> arguments = {"-f", "-j", "2"};
    for (int i = 0; i < kBanks; ++i) {
        const std::string name = "bank" + std::to_string(i) + ".w2b";
        // Four different banks are enough to notice an output that belongs to another input, and
        // expected need hold just four images: bank i must match expected[i % 4].
        testing_support::WriteAll(folder.File(name), bank_fixture::ShortVoiceBank(i % 4));
        arguments.push_back(name);
    }
    std::vector<Bytes> expected;
    for (int seed = 0; seed < 4; ++seed) {
        expected.push_back(bank_fixture::ShortVoiceAns(seed));
    }
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    std::mt19937 random(7);
    int interrupted = 0;
    for (int round = 0; round < 30; ++round) {
        // The signals take turns, ten rounds for each of the three.
        const int signalNumber = signals[round % 3];
        const std::string log = folder.File("log");
        const pid_t child = Start(folder.path(), arguments, log);
        // Once the first output is there, the batch is under way.
        for (int waited = 0; waited < 5000 && !std::filesystem::exists(folder.File("bank0.ans"));
             ++waited) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(child, signalNumber);
        const int status = Wait(child);
        const std::string text = convert_process::ReadText(log);
        // Status 0 means the batch was done before the signal came, which is allowed. Any other
        // end must be the orderly one: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
        if (status != 0) {
            ++interrupted;
            EXPECT_EQ(status, 128 + signalNumber) << text;
            EXPECT_NE(text.find("tarrow-convert: interrupted\n"), std::string::npos) << text;
        }
        for (const std::string& name : testing_support::EntryNames(folder.path())) {
            ASSERT_EQ(name.find(".tmp"), std::string::npos) << "round " << round;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".ans") {
                // For bank17.ans the text from position 4 is 17.ans; stoi stops at the dot and
                // gives 17, whose expected content is number 17 % 4 = 1.
                const int i = std::stoi(name.substr(4));
                ASSERT_EQ(testing_support::ReadAll(folder.File(name)), expected[i % 4]) << name;
                // Outputs are removed so that the next round's wait for bank0.ans sees a file of
                // its own batch and not one left from this round.
                std::filesystem::remove(folder.File(name));
            }
        }
    }
    // The signals must have met the batch while it ran, not only after its end.
    EXPECT_GT(interrupted, 15);
#endif
}

// A bank whose messages need more memory than the process may have: the job fails with a line,
// the others go on, and nothing ends the program.
TEST(TarrowConvertFaults, RunningOutOfMemoryFailsOneJobAndNotTheProgram) {
#ifdef _WIN32
    GTEST_SKIP() << "address-space limits are POSIX";
#else
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
    testing_support::TempFolder folder;
    const Bytes tiny = bank_fixture::ParameterChange({0x20, 0x00, 0x05}, {});
    // About 20 MiB of tiny messages: the cost lies in their number, as whatever is kept for each
    // message comes on top of its few bytes.
    std::vector<Bytes> pieces(20 * 1024 * 1024 / tiny.size(), tiny);
    testing_support::WriteAll(folder.File("big.w2b"), bank_fixture::W2bFile(pieces));
    testing_support::WriteAll(folder.File("ok.w2b"), bank_fixture::SmallBank());
    // The failure must stay within its job both with one worker and with two, where the other job
    // may be running at the same moment.
    for (const char* jobs : {"-j 1", "-j 2"}) {
        // The limit is set in the shell that then starts the program. It is given in KiB, so
        // 250000 is about 244 MiB of address space. The option -f is needed because ok.ans exists
        // from the first pass.
        const convert_process::ProcessRun run = convert_process::RunIn(
            folder, std::string("-f ") + jobs + " big.w2b ok.w2b", "ulimit -v 250000 && ");
        EXPECT_EQ(run.status, 1) << run.err;
        const bool outOfMemory =
            run.err.find(
                "tarrow-convert: big.w2b: Cannot read W2B file! (Cannot allocate "
                "memory)\n") != std::string::npos;
        const bool read = run.err.find("tarrow-convert: big.w2b: No voices found in W2B file!\n") !=
                          std::string::npos;
        // Whether the limit is reached depends on the platform's memory use. If the bank does fit,
        // it still fails, as it holds no voice, so the summary is the same either way.
        EXPECT_TRUE(outOfMemory || read) << run.err;
        EXPECT_NE(run.err.find("tarrow-convert: 1 converted, 1 failed\n"), std::string::npos)
            << run.err;
        EXPECT_TRUE(testing_support::ReadAll(folder.File("ok.ans")) ==
                    bank_fixture::SmallBankAns());
    }
#endif
}

// What reaches the disk, seen in the system calls: a replacement is flushed before its rename and
// its folder after it; a new output is linked in place unflushed.
TEST(TarrowConvertFaults, AReplacementIsFlushedBeforeItsRenameAndTheFolderAfter) {
#ifdef _WIN32
    GTEST_SKIP() << "strace follows Linux system calls";
#else
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    // LeakSanitizer, in a sanitizer build, cannot run under a tracer.
    const std::string trace =
        "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=fdatasync,fsync,rename,renameat,"
        "renameat2,linkat -o calls ";
    // Reads the trace and removes it, so that each run is judged by its own calls.
    auto calls = [&] {
        std::string text = convert_process::ReadText(folder.File("calls"));
        std::filesystem::remove(folder.File("calls"));
        return text;
    };
    ASSERT_EQ(convert_process::RunIn(folder, "-q bank.w2b", trace).status, 0);
    const std::string fresh = calls();
    EXPECT_NE(fresh.find("linkat("), std::string::npos) << fresh;
    EXPECT_EQ(fresh.find("fdatasync("), std::string::npos) << fresh;

    // bank.ans exists now from the first run, so -f takes the path that replaces a file.
    ASSERT_EQ(convert_process::RunIn(folder, "-q -f bank.w2b", trace).status, 0);
    const std::string replaced = calls();
    // Each search starts where the previous one matched, which checks the order and not just the
    // presence. After a miss it starts at 0, so the later checks still say something. The text
    // fsync( does not occur inside fdatasync(, so the data flush cannot pass for the folder's.
    const std::size_t flush = replaced.find("fdatasync(");
    const std::size_t rename = replaced.find("rename", flush == std::string::npos ? 0 : flush);
    const std::size_t folderSync =
        replaced.find("fsync(", rename == std::string::npos ? 0 : rename);
    EXPECT_NE(flush, std::string::npos) << replaced;
    EXPECT_NE(rename, std::string::npos) << replaced;
    EXPECT_NE(folderSync, std::string::npos) << replaced;
    EXPECT_TRUE(testing_support::ReadAll(folder.File("bank.ans")) == bank_fixture::SmallBankAns());
#endif
}

}  // namespace
