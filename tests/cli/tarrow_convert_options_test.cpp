// tarrow-convert's names and options, run as a process the way a user runs it: outputs in the
// input's folder or in -d's, names up to the file system's limit, -n, -j, standard input and
// output, and the terminal's question and progress bar (through script(1), which gives the
// program a terminal).
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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
using testing_support::EntryNames;
using testing_support::ReadAll;
using testing_support::WriteAll;

// Three bytes, far short of any real ANS file, planted where an output would go. Reading them back
// shows that a run left the file alone; reading converted bytes shows that it was replaced.
const Bytes kOld = {'o', 'l', 'd'};

#ifndef _WIN32
// Runs `arguments` in `folder` on a terminal of `columns` columns, typing `typed`; the terminal's
// text, with its carriage returns, comes back in `out`.
ProcessRun RunOnTerminal(const testing_support::TempFolder& folder, const std::string& arguments,
                         const std::string& typed = "", int columns = 80) {
    // The width is set inside the terminal that script makes, before the program starts and can
    // ask for it. The program's path is quoted here for the shell that script starts, and the
    // whole command is quoted again below for the outer shell. `arguments` stays unquoted so that
    // the inner shell splits it into words.
    const std::string command = "stty cols " + std::to_string(columns) + "; " +
                                Quoted(convert_process::Program()) + " " + arguments;
    // The pipe makes `typed` the keyboard of the new terminal. It serves as printf's format, so it
    // must hold no percent sign or backslash; a newline goes in as the character itself. With -e
    // script exits with the command's own status, which as the last of the pipe becomes the run's
    // status; -q drops script's own messages, and its record of the session goes to /dev/null.
    return convert_process::RunShell(
        folder, "printf " + Quoted(typed) + " | script -qec " + Quoted(command) + " /dev/null");
}
#endif

// The extension is looked for in the file name alone. For `sub.d/ab` the only dot is in the
// folder's name, so a cut at the path's last dot would give `sub.ans` in the wrong place instead
// of `sub.d/ab.ans`. The other names cover no extension at all, a foreign one and one in capitals:
// bank, voices.bulk and x.W2B become bank.ans, voices.ans and x.ans.
TEST(TarrowConvertOptions, OutputsStayInTheInputsFolderNamedFromItsFileName) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.File("sub.d"));
    for (const char* name : {"sub.d/ab", "sub.d/x", "bank", "voices.bulk", "x.W2B"}) {
        WriteAll(folder.File(name), bank_fixture::SmallBank());
    }
    const ProcessRun run = RunIn(folder, "-q sub.d/ab sub.d/x bank voices.bulk x.W2B");
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole folder is compared, so a leftover temporary file would fail the test as surely as
    // a misnamed output. The expected names are in byte order, where capitals come first: x.W2B
    // before x.ans.
    EXPECT_EQ(EntryNames(folder.path()),
              (std::vector<std::string>{"bank", "bank.ans", "sub.d", "voices.ans", "voices.bulk",
                                        "x.W2B", "x.ans"}));
    EXPECT_EQ(EntryNames(folder.File("sub.d")),
              (std::vector<std::string>{"ab", "ab.ans", "x", "x.ans"}));
    EXPECT_TRUE(ReadAll(folder.File("sub.d/ab.ans")) == bank_fixture::SmallBankAns());
}

TEST(TarrowConvertOptions, NamesUpToTheFileSystemsLimitWork) {
    testing_support::TempFolder folder;
    // The output's name has the same length, 246 + ".ans" = 250 bytes, which leaves only 5 bytes
    // below a limit of 255. A temporary name made by adding a longer suffix to it would not fit.
    const std::string stem(246, 'n');  // 246 + ".w2b" = 250 bytes
    WriteAll(folder.File(stem + ".w2b"), bank_fixture::SmallBank());
    const ProcessRun first = RunIn(folder, "-q " + stem + ".w2b");
    EXPECT_EQ(first.status, 0) << first.err;
    // Replacing goes through a temporary file whose name must fit too.
    const ProcessRun again = RunIn(folder, "-q -f " + stem + ".w2b");
    EXPECT_EQ(again.status, 0) << again.err;
    // Here nothing is left below a limit of 255 bytes, so a temporary name cannot be the output's
    // name with even one byte added.
    const std::string longest(251, 'l');  // 251 + ".ans" = 255 bytes
    const ProcessRun limit = RunIn(folder, "-q -f -o " + longest + ".ans " + stem + ".w2b");
    EXPECT_EQ(limit.status, 0) << limit.err;
    // The same command again: the first run created the longest name, this one has to replace it.
    EXPECT_EQ(RunIn(folder, "-q -f -o " + longest + ".ans " + stem + ".w2b").status, 0);
    EXPECT_TRUE(ReadAll(folder.File(stem + ".ans")) == bank_fixture::SmallBankAns());
    EXPECT_TRUE(ReadAll(folder.File(longest + ".ans")) == bank_fixture::SmallBankAns());
    // The bank and its two outputs; a temporary file left by any of the four runs would make a
    // fourth entry.
    EXPECT_EQ(EntryNames(folder.path()).size(), 3u);
}

// Both ways to a clash are tried: names that differ only in the extension, which is cut off, and
// equal names from two folders, which -d brings together. -f is given in both runs, so permission
// to overwrite does not lift the refusal.
TEST(TarrowConvertOptions, TwoInputsForOneOutputAreRefusedBeforeAnythingIsWritten) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.File("a"));
    std::filesystem::create_directories(folder.File("b"));
    std::filesystem::create_directories(folder.File("out"));
#ifdef _WIN32
    // Names that differ by case alone name one file on Windows: only the folders' case applies.
    const std::vector<std::string> names = {"a/k.w2b", "b/k.w2b"};
    const std::vector<std::string> entries = {"a", "b", "out"};
#else
    const std::vector<std::string> names = {"k.w2b", "k.W2B", "a/k.w2b", "b/k.w2b"};
    const std::vector<std::string> entries = {"a", "b", "k.W2B", "k.w2b", "out"};
#endif
    for (const std::string& name : names) {
        WriteAll(folder.File(name), bank_fixture::SmallBank());
    }
#ifndef _WIN32
    // Both names lose their extension and become k.ans. Status 2 marks a mistake in the command
    // line, where a conversion that fails gives 1.
    const ProcessRun run = RunIn(folder, "-f k.w2b k.W2B");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tarrow-convert: k.ans: k.w2b and k.W2B would both be written to this output\n"
              "Try 'tarrow-convert --help' for more information.\n");
#endif
    // With -d only the file names count, so a/k.w2b and b/k.w2b both lead to out/k.ans.
    EXPECT_EQ(RunIn(folder, "-f -d out a/k.w2b b/k.w2b").status, 2);
    // Neither bank of a clashing pair is converted, not even the first: the folder holds just what
    // the test put there.
    EXPECT_EQ(EntryNames(folder.path()), entries);
    EXPECT_TRUE(EntryNames(folder.File("out")).empty());
}

// One output exists and one does not, so a single run shows both the skip and the conversion that
// follows it.
TEST(TarrowConvertOptions, NoClobberSkipsExistingOutputsAndCountsThem) {
    testing_support::TempFolder folder;
    WriteAll(folder.File("a.w2b"), bank_fixture::SmallBank());
    WriteAll(folder.File("b.w2b"), bank_fixture::SmallBank());
    WriteAll(folder.File("a.ans"), kOld);
    const ProcessRun run = RunIn(folder, "-n a.w2b b.w2b");
    // A skipped file is no failure, so the status stays 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "tarrow-convert: a.ans: exists, skipped\n"
              "tarrow-convert: b.w2b -> b.ans: 1 copied, 1 widened, 0 rebuilt, 126 empty\n"
              "tarrow-convert: 1 converted, 0 failed, 1 skipped\n");
    EXPECT_EQ(ReadAll(folder.File("a.ans")), kOld);
    EXPECT_TRUE(ReadAll(folder.File("b.ans")) == bank_fixture::SmallBankAns());
}

TEST(TarrowConvertOptions, OutputFolderTakesEveryOutput) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.File("in.d"));
    std::filesystem::create_directories(folder.File("out"));
    WriteAll(folder.File("in.d/a.w2b"), bank_fixture::SmallBank());
    WriteAll(folder.File("b"), bank_fixture::SmallBank());
    // Only the file name of an input is carried over: in.d/a.w2b becomes out/a.ans, with no in.d
    // below out.
    const ProcessRun run = RunIn(folder, "-q -d out in.d/a.w2b b");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntryNames(folder.File("out")), (std::vector<std::string>{"a.ans", "b.ans"}));
    EXPECT_EQ(EntryNames(folder.File("in.d")), (std::vector<std::string>{"a.w2b"}));

    // A folder that does not exist is reported, not created. It counts as a failure with status 1,
    // not as a usage error with 2, and the error is one line for the folder with nothing about the
    // input.
    const ProcessRun missing = RunIn(folder, "-d nowhere b");
    EXPECT_EQ(missing.status, 1);
    // Both sides go through the same function, so that the system's reason is treated alike in the
    // program's text and in the expected one.
    EXPECT_EQ(
        WithSystemReasons(missing.err),
        WithSystemReasons(
            "tarrow-convert: nowhere: cannot put outputs there (No such file or directory)\n"));
    // Here the name after -d exists, but it is a file and can hold no outputs.
    EXPECT_EQ(RunIn(folder, "-d b b").status, 1);
}

TEST(TarrowConvertOptions, StandardInputAndOutputStandForFiles) {
    testing_support::TempFolder folder;
    WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    // The fourth argument names the file that is fed to standard input; the third, left empty
    // here, goes in front of the command.
    const ProcessRun piped = RunIn(folder, "-q - -", "", "bank.w2b");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The comparison covers all of standard output, so a single message mixed into it would spoil
    // the ANS data and fail here.
    EXPECT_TRUE(Bytes(piped.out.begin(), piped.out.end()) == bank_fixture::SmallBankAns());

    const ProcessRun fromInput = RunIn(folder, "- named.ans", "", "bank.w2b");
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    // The report keeps the dash as the input's name. There is one input, so no tally follows.
    EXPECT_EQ(fromInput.err,
              "tarrow-convert: - -> named.ans: 1 copied, 1 widened, 0 rebuilt, 126 empty\n");
    EXPECT_TRUE(ReadAll(folder.File("named.ans")) == bank_fixture::SmallBankAns());

    const ProcessRun listed = RunIn(folder, "--list -", "", "bank.w2b");
    EXPECT_EQ(listed.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the listing's heading is the dash.
    EXPECT_EQ(listed.out.rfind("-\n", 0), 0u);

#ifndef _WIN32  // the terminal is script(1)'s, through a POSIX shell
    // Never binary bytes onto a terminal, and never a wait for a bank typed on one.
    const ProcessRun onTerminal = RunOnTerminal(folder, "bank.w2b -");
    EXPECT_EQ(onTerminal.status, 1);
    EXPECT_NE(onTerminal.out.find("tarrow-convert: -: standard output is a terminal"),
              std::string::npos)
        << onTerminal.out;
    for (const char* arguments : {"- out.ans", "--list -"}) {
        const ProcessRun typed = RunOnTerminal(folder, arguments);
        EXPECT_EQ(typed.status, 1) << arguments;
        EXPECT_NE(typed.out.find("tarrow-convert: -: standard input is a terminal"),
                  std::string::npos)
            << typed.out;
    }
#endif
    // The refused run with `- out.ans` must not have created out.ans; only named.ans from the
    // earlier run is there.
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"bank.w2b", "named.ans"}));
}

// Each bank is made from its own number, so its output differs from its neighbours' and a result
// written under another bank's name would show. There are far more banks than the 4 jobs asked
// for, so each worker takes several, and reports in order of completion could come out shuffled.
TEST(TarrowConvertOptions, ParallelJobsReportInTheOrderGiven) {
    testing_support::TempFolder folder;
    std::string arguments;
    std::string expected;
    constexpr int kBanks = 24;
    for (int i = 0; i < kBanks; ++i) {
        const std::string name = "bank" + std::to_string(i) + ".w2b";
        WriteAll(folder.File(name), bank_fixture::ShortVoiceBank(i));
        arguments += " " + name;
        expected += "tarrow-convert: " + name + " -> bank" + std::to_string(i) +
                    ".ans: 0 copied, 128 widened, 0 rebuilt, 0 empty\n";
    }
    // One output exists from the start, so the first round mixes replacing with creating. The
    // later rounds replace all of them, which is why -f is in every command.
    WriteAll(folder.File("bank5.ans"), kOld);
    // The empty entry leaves the number of jobs to the program.
    for (const char* jobs : {"-j 1", "-j 4", ""}) {
        const ProcessRun run = RunIn(folder, std::string("-f ") + jobs + arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // Comparing the whole text fixes the order of the lines as well as their content, with the
        // tally last.
        EXPECT_EQ(run.err, expected + "tarrow-convert: 24 converted, 0 failed\n") << jobs;
        for (int i = 0; i < kBanks; ++i) {
            // ASSERT ends the test at the first difference, rather than printing up to 72 of them
            // with all their bytes.
            ASSERT_EQ(ReadAll(folder.File("bank" + std::to_string(i) + ".ans")),
                      bank_fixture::ShortVoiceAns(i))
                << i << " " << jobs;
        }
    }
}

// Each bank is first converted by a process of its own, which can carry nothing over from another
// bank. Those files are then the measure for the batches, with one worker and with three.
TEST(TarrowConvertOptions, ABatchWritesWhatEachBankConvertedAloneWrites) {
    testing_support::TempFolder folder;
    std::vector<Bytes> longVoices;
    // Slots 0, 3, 6 up to 126 make 43 voices, so filled and empty slots alternate through the
    // bank.
    for (int slot = 0; slot < 128; slot += 3) {
        longVoices.push_back(bank_fixture::VoiceDump(slot, bank_fixture::VoiceData(1832, slot)));
    }
    // Banks of every kind of slot one after another, a voiceless one among them, so that
    // whatever a worker keeps from one bank would show in the next.
    const std::vector<Bytes> banks = {
        bank_fixture::ShortVoiceBank(1),
        bank_fixture::W2bFile(longVoices),
        bank_fixture::SmallBank(),
        bank_fixture::W2bFile({}),
        bank_fixture::W2bFile(
            {bank_fixture::ParameterChange({0x20, 0x05, 0x00}, bank_fixture::VoiceData(1832, 4))}),
        bank_fixture::ShortVoiceBank(2),
    };
    std::filesystem::create_directories(folder.File("alone"));
    std::string names;
    for (std::size_t i = 0; i < banks.size(); ++i) {
        const std::string name = "bank" + std::to_string(i) + ".w2b";
        WriteAll(folder.File(name), banks[i]);
        const ProcessRun alone = RunIn(folder, "-q -d alone " + name);
        // Bank 3 is the voiceless one. The index is tied to the order of `banks` above, so moving
        // an entry there means changing it here.
        EXPECT_EQ(alone.status, i == 3 ? 1 : 0) << alone.err;
        names += " " + name;
    }
    const std::vector<std::string> converted = EntryNames(folder.File("alone"));
    // Six banks give five outputs, since bank 3 writes none. Without this check a program that
    // wrote nothing at all would pass the comparisons below, empty list against empty list.
    ASSERT_EQ(converted.size(), banks.size() - 1);
    for (const char* jobs : {"-j 1", "-j 3"}) {
        // The folder's name contains a space, as in `out-j 1`, hence the single quotes around it
        // in the command.
        const std::string out = std::string("out") + jobs;
        std::filesystem::create_directories(folder.File(out));
        const ProcessRun run =
            RunIn(folder, "-q " + std::string(jobs) + " -d '" + out + "'" + names);
        EXPECT_EQ(run.status, 1) << run.err;  // the voiceless bank
        // Equal lists also mean that the batch wrote no file for the voiceless bank.
        ASSERT_EQ(EntryNames(folder.File(out)), converted) << jobs;
        for (const std::string& name : converted) {
            EXPECT_TRUE(ReadAll(folder.File(out + "/" + name)) ==
                        ReadAll(folder.File("alone/" + name)))
                << name << " " << jobs;
        }
    }
}

TEST(TarrowConvertOptions, FailuresEndWithTheSystemsReason) {
    testing_support::TempFolder folder;
    WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    // The output's folder is missing and is not made on the way; the failure names the output, not
    // the bank.
    const ProcessRun noFolder = RunIn(folder, "bank.w2b out/x.ans");
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(
        WithSystemReasons(noFolder.err),
        WithSystemReasons(
            "tarrow-convert: out/x.ans: Cannot create ANS file! (No such file or directory)\n"));
    // With -f the output's existence is no ground for refusal, so what remains is that a directory
    // cannot be replaced by a file.
    std::filesystem::create_directories(folder.File("x.ans"));
    EXPECT_EQ(
        WithSystemReasons(RunIn(folder, "-f bank.w2b x.ans").err),
        WithSystemReasons("tarrow-convert: x.ans: Cannot create ANS file! (Is a directory)\n"));
#ifndef _WIN32
    // Root may write whatever the mode bits say, so the refusal expected below would not come.
    if (geteuid() != 0) {
        // A closed folder takes no new file, but a file in it that the user may write is
        // replaced in place.
        std::filesystem::create_directories(folder.File("locked"));
        WriteAll(folder.File("locked/old.ans"), kOld);
        // Reading and searching stay allowed, but no entry can be added, renamed or removed. A
        // temporary file beside the output is therefore impossible, while old.ans keeps its own
        // write permission.
        chmod(folder.File("locked").c_str(), 0555);
        EXPECT_EQ(RunIn(folder, "bank.w2b locked/x.ans").err,
                  "tarrow-convert: locked/x.ans: Cannot create ANS file! (Permission denied)\n");
        EXPECT_EQ(RunIn(folder, "-q -f bank.w2b locked/old.ans").status, 0);
        EXPECT_TRUE(ReadAll(folder.File("locked/old.ans")) == bank_fixture::SmallBankAns());
        EXPECT_EQ(EntryNames(folder.File("locked")), (std::vector<std::string>{"old.ans"}));
        // Deleting old.ans needs write permission on its folder, so the mode goes back before the
        // test ends.
        chmod(folder.File("locked").c_str(), 0755);
    }
#endif
}

// A user should not be asked to give up a file for a bank that cannot be converted. The three runs
// share one folder and depend on their order: the declined run must leave the old bank.ans for the
// accepted one to replace.
TEST(TarrowConvertOptions, OnATerminalTheInputIsCheckedBeforeTheQuestion) {
#ifdef _WIN32
    GTEST_SKIP() << "the terminal is script(1)'s, through a POSIX shell";
#else
    testing_support::TempFolder folder;
    WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    WriteAll(folder.File("bank.ans"), kOld);
    // With no output in the way there would be no question in any case, and its absence below
    // would prove nothing.
    WriteAll(folder.File("empty.ans"), kOld);

    // The typed yes is there to be read, so a question asked too early would be answered rather
    // than hang the test.
    const ProcessRun useless = RunOnTerminal(folder, "empty.w2b", "y\n");
    EXPECT_EQ(useless.status, 1);
    EXPECT_NE(useless.out.find("No voices found in W2B file!"), std::string::npos);
    EXPECT_EQ(useless.out.find("Replace?"), std::string::npos) << useless.out;

    // Declining gives status 1, as a refused output does without a terminal.
    const ProcessRun declined = RunOnTerminal(folder, "bank.w2b", "n\n");
    EXPECT_EQ(declined.status, 1);
    EXPECT_NE(declined.out.find("tarrow-convert: bank.ans: Output file exists! Replace? [y/N] "),
              std::string::npos)
        << declined.out;
    EXPECT_EQ(ReadAll(folder.File("bank.ans")), kOld);

    const ProcessRun accepted = RunOnTerminal(folder, "bank.w2b", "y\n");
    EXPECT_EQ(accepted.status, 0) << accepted.out;
    EXPECT_TRUE(ReadAll(folder.File("bank.ans")) == bank_fixture::SmallBankAns());
#endif
}

TEST(TarrowConvertOptions, TheProgressBarFitsANarrowTerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "the terminal is script(1)'s, through a POSIX shell";
#else
    // Each name is 60 + 1 + 4 = 65 characters, more than twice the 30 columns, so a bar that
    // showed one whole could not fit.
    testing_support::TempFolder folder;
    std::string arguments;
    for (int i = 0; i < 6; ++i) {
        const std::string name = std::string(60, 'b') + std::to_string(i) + ".w2b";
        WriteAll(folder.File(name), bank_fixture::SmallBank());
        arguments += " " + name;
    }
    const ProcessRun run = RunOnTerminal(folder, "-j 1" + arguments, "", 30);
    EXPECT_EQ(run.status, 0) << run.out;
    // Every stretch drawn between carriage returns and line ends fits in 30 columns.
    std::size_t start = 0;
    bool sawBar = false;
    // The loop runs one step past the last character, so that a stretch with no line end after it
    // is checked too.
    for (std::size_t i = 0; i <= run.out.size(); ++i) {
        if (i == run.out.size() || run.out[i] == '\r' || run.out[i] == '\n') {
            const std::string piece = run.out.substr(start, i - start);
            // A bar is told from the rest by its start, the 3-byte sequence that erases to the end
            // of the line. A piece of just those 3 bytes only clears, and one with the program's
            // name is a report, which may be wider than the terminal.
            const bool isBar = piece.rfind("\x1b[K", 0) == 0 && piece.size() > 3 &&
                               piece.find("tarrow-convert:") == std::string::npos;
            if (isBar) {
                sawBar = true;
                // The 3 bytes of the sequence take no column. Less than 30 keeps the last column
                // free, so the line cannot wrap: a piece of 32 bytes shows 29 and passes, one of
                // 33 fails.
                EXPECT_LT(piece.size() - 3, 30u) << piece;
            }
            start = i + 1;
        }
    }
    // Without this a run that drew no bar would pass, since the loop would have had nothing to
    // measure.
    EXPECT_TRUE(sawBar) << run.out;
    // No bar where standard error is no terminal.
    EXPECT_EQ(RunIn(folder, "-f" + arguments).err.find('\r'), std::string::npos);
#endif
}

}  // namespace
