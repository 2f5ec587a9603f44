/*
 * Runs whole conversions from one path to another in a temporary folder, with a recording user
 * interface, and checks the outcome, what was shown in which order, and what is left on disk.
 * RecordingUi takes the place of the person and the window: it answers questions from its script
 * and logs the calls it gets. Folder listings are compared as well as contents, since a leftover
 * temporary file shows up only there. The tests for a locked input and a failing write run on
 * POSIX systems only.
 */
#include "convert/conversion_driver.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "device/plg150an_device.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using platform::MessageAnswer;

// Records what the conversion shows, in order, and answers questions from a script (Yes when the
// script is empty).
class RecordingUi : public CConversionUi {
  public:
    // Messages, cursor and progress calls share one list, so a test can compare their order
    // relative to each other.
    std::vector<std::string> events;
    std::vector<ConversionMessage> messages;
    std::deque<MessageAnswer> answers;
    // What IsRunning returns; a test sets it to false to play a progress window that is no longer
    // running.
    bool running = true;

    MessageAnswer ShowMessage(const ConversionMessage& message) override {
        messages.push_back(message);
        events.push_back(std::string("message ") + message.text);
        // A message with only an OK button uses up no scripted answer, so the script holds answers
        // to questions alone.
        if (message.buttons == platform::MessageButtons::kOk) {
            return MessageAnswer::kOk;
        }
        // With the script {kNo}, the first question gets No and a second one would get Yes.
        if (answers.empty()) {
            return MessageAnswer::kYes;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void BeginWaitCursor() override { events.push_back("wait on"); }
    void EndWaitCursor() override { events.push_back("wait off"); }
    void OpenProgress() override { events.push_back("open"); }
    void CloseProgress() override { events.push_back("close"); }
    void SetRange(int32_t steps) override { events.push_back("range " + std::to_string(steps)); }
    void Show(const std::string& caption, const std::string& text, int32_t delayMs) override {
        events.push_back("show " + caption + " " + text + " " + std::to_string(delayMs));
    }
    bool IsRunning() override { return running; }
    // Steps are counted apart from the events, which keeps 128 equal entries out of the expected
    // lists.
    void StepIt() override { ++steps; }

    int steps = 0;
};

// Three bytes that no ANS file can equal, so an untouched output is easily told from a rewritten
// one.
const Bytes kOldOutput = {'o', 'l', 'd'};

TEST(RunConversion, ShowsProgressAndSuccessInOrderAndWritesTheFile) {
    testing_support::TempFolder folder;
    const std::string input = folder.File("bank.w2b");
    const std::string output = folder.File("bank.ans");
    testing_support::WriteAll(input, bank_fixture::SmallBank());
    CPlg150AnDevice device;
    RecordingUi ui;

    const ConversionResult result = RunConversion(ui, device, input, output);

    EXPECT_EQ(result.outcome, ConversionOutcome::kConverted);
    EXPECT_EQ(result.counts.copied, 1);
    EXPECT_EQ(result.counts.widened, 1);
    EXPECT_EQ(result.counts.empty, 126);
    // The success message appears while the progress is still open, after its final text. The
    // progress then closes before the wait cursor ends, the reverse of the order in which they
    // began.
    const std::vector<std::string> expected = {"wait on",
                                               "open",
                                               "range 128",
                                               "show Tarrow Converting... 0",
                                               "show Tarrow Done! 300",
                                               "message ANS file was generated successfully!",
                                               "close",
                                               "wait off"};
    EXPECT_EQ(ui.events, expected);
    // One step for each slot, whether filled or empty: 2 + 126.
    EXPECT_EQ(ui.steps, 128);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_STREQ(ui.messages[0].caption, "Convert");
    EXPECT_EQ(ui.messages[0].icon, platform::MessageIcon::kInformation);
    EXPECT_TRUE(testing_support::ReadAll(output) == bank_fixture::SmallBankAns());
    // Only the input and the output remain, so a temporary file used for writing must be gone by
    // now.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"bank.ans", "bank.w2b"}));
}

TEST(RunConversion, StepsOnlyWhileTheProgressIsRunning) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("in.w2b"), bank_fixture::SmallBank());
    CPlg150AnDevice device;
    RecordingUi ui;
    // This holds back the steps only: the conversion itself still runs to its end and succeeds.
    ui.running = false;
    EXPECT_EQ(RunConversion(ui, device, folder.File("in.w2b"), folder.File("out.ans")).outcome,
              ConversionOutcome::kConverted);
    EXPECT_EQ(ui.steps, 0);
}

TEST(RunConversion, ReplacesTheOutputOnlyAfterYes) {
    testing_support::TempFolder folder;
    const std::string input = folder.File("in.w2b");
    const std::string output = folder.File("out.ans");
    testing_support::WriteAll(input, bank_fixture::SmallBank());
    testing_support::WriteAll(output, kOldOutput);
    CPlg150AnDevice device;

    RecordingUi no;
    no.answers = {MessageAnswer::kNo};
    EXPECT_EQ(RunConversion(no, device, input, output).outcome, ConversionOutcome::kDeclined);
    // The question is the only event, so a No ends the run before the cursor or the progress is
    // touched.
    EXPECT_EQ(no.events, (std::vector<std::string>{"message Output file exists! Replace?"}));
    EXPECT_EQ(no.messages[0].icon, platform::MessageIcon::kQuestion);
    EXPECT_EQ(no.messages[0].buttons, platform::MessageButtons::kYesNo);
    EXPECT_EQ(testing_support::ReadAll(output), kOldOutput);

    // The script is empty, so the question is answered Yes. The old output is still there from the
    // declined run.
    RecordingUi yes;
    EXPECT_EQ(RunConversion(yes, device, input, output).outcome, ConversionOutcome::kConverted);
    EXPECT_TRUE(testing_support::ReadAll(output) == bank_fixture::SmallBankAns());
}

TEST(RunConversion, TheInputItselfCanBeTheOutput) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("bank.w2b");
    testing_support::WriteAll(path, bank_fixture::SmallBank());
    CPlg150AnDevice device;
    RecordingUi ui;
    // This can succeed only if the input has been read completely before the output takes its
    // place.
    EXPECT_EQ(RunConversion(ui, device, path, path).outcome, ConversionOutcome::kConverted);
    // The output path exists, being the input, so the replace question comes first here too.
    EXPECT_EQ(ui.messages.front().id, ConversionMessageId::kReplaceOutput);
    EXPECT_TRUE(testing_support::ReadAll(path) == bank_fixture::SmallBankAns());
}

// Every failure shows one error message (caption "Convert", OK button), writes nothing, leaves
// an existing output as it was and leaves no temporary file behind.
TEST(RunConversion, FailuresShowTheirMessageAndLeaveTheOutputUntouched) {
    testing_support::TempFolder folder;
    CPlg150AnDevice device;
    const std::string good = folder.File("good.w2b");
    testing_support::WriteAll(good, bank_fixture::SmallBank());
    // One record is not at the start of a slot and the other has 10 data bytes: both are
    // well-formed messages, but neither gives a voice.
    const std::string noVoices = folder.File("changes.w2b");
    testing_support::WriteAll(
        noVoices,
        bank_fixture::W2bFile({bank_fixture::ParameterChange({0x20, 0x00, 0x05}, {0x40}),
                               bank_fixture::VoiceDump(3, bank_fixture::VoiceData(10, 0))}));
    const std::string headerOnly = folder.File("header.w2b");
    testing_support::WriteAll(headerOnly, bank_fixture::W2bFile({}));
    const std::string tiny = folder.File("tiny.w2b");
    // F0 F7 has the start and end of a message, but it lies where the header should be.
    testing_support::WriteAll(tiny, {0xF0, 0xF7});
    const std::string huge = folder.File("huge.w2b");
    testing_support::WriteAll(huge, bank_fixture::SmallBank());
    // Growing the file keeps the good bank at its front, so its size of 65 MiB is the only reason
    // to refuse it.
    std::filesystem::resize_file(huge, 65 * 1024 * 1024);
    const std::string aFolder = folder.File("folder.w2b");
    // Serves as the input in one case and as the output in another.
    std::filesystem::create_directory(aFolder);
    const std::string existing = folder.File("existing.ans");

    // Message and outcome are listed separately, so a run that shows the right text but returns
    // the wrong outcome still fails.
    struct Case {
        std::string name;
        std::string input;
        std::string output;
        ConversionMessageId message;
        ConversionOutcome outcome;
    };
    // Each case has one thing wrong: a bad input goes with a usable output path, and a bad output
    // path with the good input.
    const std::vector<Case> cases = {
        {"empty input path", "", existing, ConversionMessageId::kInputNotFound,
         ConversionOutcome::kInputNotFound},
        {"missing input", folder.File("missing.w2b"), existing, ConversionMessageId::kInputNotFound,
         ConversionOutcome::kInputNotFound},
        {"folder as input", aFolder, existing, ConversionMessageId::kCannotRead,
         ConversionOutcome::kCannotRead},
        {"input too large", huge, existing, ConversionMessageId::kCannotRead,
         ConversionOutcome::kCannotRead},
        {"only unusable records", noVoices, existing, ConversionMessageId::kNoVoices,
         ConversionOutcome::kNoVoices},
        {"header only", headerOnly, existing, ConversionMessageId::kNoVoices,
         ConversionOutcome::kNoVoices},
        {"shorter than the header", tiny, existing, ConversionMessageId::kNoVoices,
         ConversionOutcome::kNoVoices},
        {"empty output path", good, "", ConversionMessageId::kCannotCreate,
         ConversionOutcome::kCannotCreate},
        {"output in a missing folder", good, folder.File("nowhere/out.ans"),
         ConversionMessageId::kCannotCreate, ConversionOutcome::kCannotCreate},
        {"folder as output", good, aFolder, ConversionMessageId::kCannotCreate,
         ConversionOutcome::kCannotCreate},
    };
    // The old output has to exist before the names are read; otherwise the listings compared below
    // would have one file more than this one.
    const std::vector<std::string> before = [&] {
        testing_support::WriteAll(existing, kOldOutput);
        return testing_support::EntryNames(folder.path());
    }();
    // The folder is not reset between cases, so a file left behind by one case also fails those
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        EXPECT_EQ(RunConversion(ui, device, c.input, c.output).outcome, c.outcome);
        ASSERT_FALSE(ui.messages.empty());
        // The last message is the error. The replace question can come before it, and the empty
        // script answers that with Yes.
        const ConversionMessage& shown = ui.messages.back();
        EXPECT_EQ(shown.id, c.message);
        // This compares with the program's own table; the literal wording is fixed in
        // TheMessagesReadAsWritten.
        EXPECT_STREQ(shown.text, GetConversionMessage(c.message).text);
        EXPECT_STREQ(shown.caption, "Convert");
        EXPECT_EQ(shown.icon, platform::MessageIcon::kError);
        EXPECT_EQ(shown.buttons, platform::MessageButtons::kOk);
        // Nothing but the replace question comes before the error; no progress, no cursor.
        EXPECT_EQ(ui.events.size(), ui.messages.size());
        // Checked even when the case writes to another path, where this file must not change
        // either.
        EXPECT_EQ(testing_support::ReadAll(existing), kOldOutput);
        EXPECT_EQ(testing_support::EntryNames(folder.path()), before);
    }
}

TEST(RunConversion, AnInputWithoutReadPermissionCannotBeRead) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX file permissions";
#else
    // Root can read the file whatever its mode, so the conversion would succeed and the test would
    // fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    testing_support::TempFolder folder;
    const std::string input = folder.File("locked.w2b");
    testing_support::WriteAll(input, bank_fixture::SmallBank());
    // The input still exists, so the expected outcome is kCannotRead and not kInputNotFound.
    std::filesystem::permissions(input, std::filesystem::perms::none);
    CPlg150AnDevice device;
    RecordingUi ui;
    EXPECT_EQ(RunConversion(ui, device, input, folder.File("out.ans")).outcome,
              ConversionOutcome::kCannotRead);
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.ans")));
#endif
}

TEST(RunConversion, TheMessagesReadAsWritten) {
    EXPECT_STREQ(GetConversionMessage(ConversionMessageId::kInputNotFound).text,
                 "W2B file not found!");
    EXPECT_STREQ(GetConversionMessage(ConversionMessageId::kCannotRead).text,
                 "Cannot read W2B file!");
    EXPECT_STREQ(GetConversionMessage(ConversionMessageId::kNoVoices).text,
                 "No voices found in W2B file!");
    EXPECT_STREQ(GetConversionMessage(ConversionMessageId::kCannotCreate).text,
                 "Cannot create ANS file!");
    EXPECT_STREQ(GetConversionMessage(ConversionMessageId::kCannotWrite).text,
                 "Cannot write ANS file!");
}

// A real write failure: a file-size limit far below the ANS file's size, in a child process.
TEST(RunConversion, AWriteFailureKeepsTheOldOutputAndLeavesNoTemporary) {
#ifdef _WIN32
    GTEST_SKIP()
        << "file-size limits and fork are POSIX; atomic_file_win32_test fails a replace instead";
#else
    testing_support::TempFolder folder;
    const std::string input = folder.File("in.w2b");
    const std::string output = folder.File("out.ans");
    testing_support::WriteAll(input, bank_fixture::SmallBank());
    testing_support::WriteAll(output, kOldOutput);
    CPlg150AnDevice device;

    // The limit holds for a whole process, and lowering its hard part cannot be undone without
    // privileges. Setting it in a child leaves the test process and its later tests unaffected.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 100000 bytes is less than half of the 236430 an ANS file needs, so the file cannot be
        // written in full.
        const rlimit limit{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            // Failed assertions in the child would not reach the parent, so results travel as exit
            // codes: 10 for the limit, 11 for the outcome, 12 for the events or the icon. _exit
            // also runs no destructors, so the child's copy of folder does nothing to files the
            // parent has yet to inspect.
            _exit(10);
        }
        RecordingUi ui;
        const ConversionResult result = RunConversion(ui, device, input, output);
        // The failure comes after the conversion has started, so there is progress but no final
        // text. Unlike on success, the progress closes before the message is shown; the wait
        // cursor still ends last.
        const std::vector<std::string> expected = {"message Output file exists! Replace?",
                                                   "wait on",
                                                   "open",
                                                   "range 128",
                                                   "show Tarrow Converting... 0",
                                                   "close",
                                                   "message Cannot write ANS file!",
                                                   "wait off"};
        if (result.outcome != ConversionOutcome::kCannotWrite) {
            _exit(11);
        }
        _exit(ui.events == expected && ui.messages.back().icon == platform::MessageIcon::kError
                  ? 0
                  : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A write beyond the limit raises SIGXFSZ, which ends a process by default. A child that died
    // from a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child changed only its own copy of memory, so the parent judges its work by the files.
    EXPECT_EQ(testing_support::ReadAll(output), kOldOutput);
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"in.w2b", "out.ans"}));
#endif
}

}  // namespace
