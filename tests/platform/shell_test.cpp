/*
 * Runs the POSIX shell backend against small shell scripts that stand in for the link opener, a
 * browser and xdg-settings. Each script lives in the fixture's temporary folder and either ends
 * with a chosen exit code or records what it was given. Opening a link returns an object whose
 * verdict is polled, so the tests wait through one shared helper. Several tests also check that no
 * child process remains. Those that change PATH or XDG variables put them back before the next
 * test can see them.
 */
#include "platform/shell_posix.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "environment.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(SplitCommandLine, HonoursQuotesAndEscapes) {
    EXPECT_EQ(SplitCommandLine("  firefox  --new-window "),
              (std::vector<std::string>{"firefox", "--new-window"}));
    // Quoted and bare text that touch form one argument: -a"b c" becomes -ab c. Inside quotes, a
    // backslash keeps the next quote as a plain character.
    EXPECT_EQ(SplitCommandLine("\"/opt/My Browser/run\" -a\"b c\" \"q\\\"x\""),
              (std::vector<std::string>{"/opt/My Browser/run", "-ab c", "q\"x"}));
    // An empty pair of quotes still counts as an argument, while blanks alone give none.
    EXPECT_EQ(SplitCommandLine("a \"\""), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitCommandLine(" \t").empty());
}

// The verdict of `opening`, polled as an event loop would, for up to ten seconds.
std::optional<ShellOutcome> AwaitVerdict(LinkOpening& opening) {
    // A thousand tries of 10 ms must outlast the five seconds that a slow opener takes to get its
    // verdict. After that the empty result fails the caller's check instead of hanging the test.
    for (int tries = 0; tries < 1000; ++tries) {
        if (const std::optional<ShellOutcome> verdict = opening.Verdict()) {
            return verdict;
        }
        usleep(10000);
    }
    return std::nullopt;
}

// True when this process has no child, ended or running, left to reap.
bool NoChildren() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while a child still runs and a process id for one that has
    // ended. Just the error ECHILD means that there is no child at all. A call that finds an ended
    // child also reaps it, so a second call could answer differently.
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// Gives each test its own folder and a way to put an executable script there. Calling Script again
// with the same name overwrites the earlier file.
class FakeOpener : public ::testing::Test {
  protected:
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = folder.File(name);
        testing_support::WriteText(path, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0700);
        return path;
    }
    testing_support::TempFolder folder;
};

TEST_F(FakeOpener, OpenersExitCodeBecomesAShellOutcome) {
    struct Case {
        std::string body;
        ShellOutcome expected;
    };
    // Codes outside the listed range, such as 9, count as no handler. In the last case the script
    // kills itself, so there is no exit code to read, and that counts as a lack of resources.
    const Case cases[] = {
        {"exit 0", ShellOutcome::kOpened},
        {"exit 1", ShellOutcome::kLinkRefused},
        {"exit 2", ShellOutcome::kLinkNotFound},
        {"exit 3", ShellOutcome::kNoHandler},
        {"exit 4", ShellOutcome::kNoHandler},
        {"exit 9", ShellOutcome::kNoHandler},
        {"kill -9 $$", ShellOutcome::kOutOfResources},
    };
    int n = 0;
    for (const Case& c : cases) {
        PosixShell shell(Script("opener" + std::to_string(n++), c.body));
        // The temporary opening lives until the end of this full expression, so the reference held
        // by AwaitVerdict stays valid while it polls.
        EXPECT_EQ(AwaitVerdict(*shell.OpenLink("https://example.org/?a=1;b=$(x)")), c.expected)
            << c.body;
    }
    // For a link, an opener that does not exist reads as no handler. StartProgram reports
    // kProgramMissing for the same condition.
    PosixShell missing(folder.File("no-such-opener"));
    EXPECT_EQ(AwaitVerdict(*missing.OpenLink("https://example.org")), ShellOutcome::kNoHandler);
    EXPECT_TRUE(NoChildren());
}

TEST_F(FakeOpener, ASlowOpenerNeitherBlocksNorStaysAChild) {
    const std::string pidFile = folder.File("pid");
    // The exec makes sleep take over the script's process, so the recorded id is the one to kill
    // later. Appending keeps the ids of both openers in one file.
    PosixShell shell(Script("opener", "echo $$ >> " + pidFile + "\nexec sleep 30"));
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<LinkOpening> opening = shell.OpenLink("https://example.org");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(opening->Verdict(), std::nullopt);
    // The opener is still sleeping here, yet it is not a child of this process, so nothing has to
    // wait for it later.
    EXPECT_TRUE(NoChildren());
    // Still running after the verdict time: it has started something.
    EXPECT_EQ(AwaitVerdict(*opening), ShellOutcome::kOpened);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Dropped while its opener runs, an opening leaves nothing to reap either.
    std::unique_ptr<LinkOpening> dropped = shell.OpenLink("https://example.org");
    dropped.reset();
    EXPECT_TRUE(NoChildren());
    // Gives the second script time to write its id before the file is read.
    usleep(200000);
    const std::vector<uint8_t> bytes = testing_support::ReadAll(pidFile);
    std::istringstream pids(std::string(bytes.begin(), bytes.end()));
    int openers = 0;
    // Ends both sleepers, which would otherwise outlive the test by up to 30 seconds, and counts
    // them. Two ids show that dropping an opening did not keep its opener from starting.
    for (pid_t pid = 0; pids >> pid; ++openers) {
        kill(pid, SIGKILL);
    }
    EXPECT_EQ(openers, 2);
}

TEST_F(FakeOpener, TheLinkReachesTheOpenerAsOneArgument) {
    const std::string record = folder.File("argv");
    // The script writes its argument count and its first argument, each followed by a bar. A link
    // split at the space would give a count above 1, and a shell reading it would act on the
    // semicolon and the $( ).
    PosixShell shell(Script("opener", "printf '%s|' \"$#\" \"$1\" > " + record));
    // The verdict comes from the script's exit, so the record is complete when it is read below.
    EXPECT_EQ(AwaitVerdict(*shell.OpenLink("https://e.org/a b;$(rm x)")), ShellOutcome::kOpened);
    const std::vector<uint8_t> bytes = testing_support::ReadAll(record);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1|https://e.org/a b;$(rm x)|");
}

TEST_F(FakeOpener, StartProgramStartsWithoutAShellAndReportsWhatCannotStart) {
    const std::string record = folder.File("started");
    const std::string program = Script("browser", "printf '%s|' \"$@\" > " + record);
    PosixShell shell;
    EXPECT_EQ(shell.StartProgram({program, "--flag", "mailto:a@b.c;$(x)"}), ShellOutcome::kOpened);
    std::string text;
    // StartProgram reports the start, not the end, of the program, so the record may not be
    // written yet. The redirection creates the file before printf fills it, which is why an empty
    // text means another try, for up to five seconds.
    for (int tries = 0; tries < 500 && text.empty(); ++tries) {
        const std::vector<uint8_t> bytes = testing_support::ReadAll(record);
        text.assign(bytes.begin(), bytes.end());
        if (text.empty()) {
            usleep(10000);
        }
    }
    EXPECT_EQ(text, "--flag|mailto:a@b.c;$(x)|");
    EXPECT_EQ(shell.StartProgram({folder.File("absent")}), ShellOutcome::kProgramMissing);
    EXPECT_EQ(shell.StartProgram({}), ShellOutcome::kProgramMissing);
    const std::string garbage = folder.File("garbage");
    // The file begins like an ELF binary and is made executable, so the failure is about its
    // format and not its permissions. The first byte stands apart because a hex escape would also
    // swallow the E after it.
    testing_support::WriteText(garbage, std::string(1, '\x7F') + "ELF, but no program\n");
    chmod(garbage.c_str(), 0700);
    EXPECT_EQ(shell.StartProgram({garbage}), ShellOutcome::kNotAProgram);
}

TEST_F(FakeOpener, DefaultBrowserCommandComesFromItsDesktopEntry) {
    const std::string data = folder.File("share");
    mkdir(data.c_str(), 0700);
    mkdir((data + "/applications").c_str(), 0700);
    // The Exec line of the action group comes first and must be passed over for the one under
    // [Desktop Entry]. In that line \s stands for a space, and the %u is handed back unexpanded.
    testing_support::WriteText(data + "/applications/web.desktop",
                               "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=Web\n"
                               "Exec=\"/opt/web\\sbrowser/run\" --x \"%u\"\n");
    const std::string config = folder.File("config");
    mkdir(config.c_str(), 0700);
    // The added association names another browser and must not win. Of the two defaults listed,
    // the first is the answer.
    testing_support::WriteText(
        config + "/mimeapps.list",
        "[Added Associations]\nx-scheme-handler/http=other.desktop\n"
        "[Default Applications]\nx-scheme-handler/http=web.desktop;x.desktop\n");
    testing_support::SetVariable("XDG_DATA_DIRS", data.c_str());
    testing_support::SetVariable("XDG_CONFIG_HOME", config.c_str());
    const std::string path = getenv("PATH");
    testing_support::SetVariable("PATH", folder.path().c_str());  // no xdg-settings
    PosixShell shell;
    const std::optional<std::string> browser = shell.DefaultWebBrowser();
    const std::optional<std::string> command = shell.OpenCommandOf("web.desktop");
    const std::optional<std::string> escaping = shell.OpenCommandOf("../web.desktop");
    testing_support::SetVariable("PATH", path.c_str());
    testing_support::RemoveVariable("XDG_DATA_DIRS");
    testing_support::RemoveVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(browser, "web.desktop");
    EXPECT_EQ(command, "\"/opt/web browser/run\" --x \"%u\"");
    EXPECT_EQ(escaping, std::nullopt);
}

// The default browser while xdg-settings answers in `settingsBody`, asked right after a link was
// given to an opener that knows no handler, as the link's fallback asks it; mimeapps.list names
// "listed.desktop". `elapsed` is how long the question took.
class BrowserFallback : public FakeOpener {
  protected:
    std::optional<std::string> AskAfterFailedOpening(const std::string& settingsBody,
                                                     std::chrono::milliseconds settle,
                                                     std::chrono::steady_clock::duration& elapsed) {
        Script("xdg-settings", settingsBody);
        const std::string config = folder.File("config");
        mkdir(config.c_str(), 0700);
        testing_support::WriteText(
            config + "/mimeapps.list",
            "[Default Applications]\nx-scheme-handler/http=listed.desktop\n");
        const std::string path = getenv("PATH");
        // The script's folder goes in front, so the fake xdg-settings hides an installed one. The
        // rest of PATH stays because the scripts call programs such as sleep and yes.
        setenv("PATH", (folder.path() + ":" + path).c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        PosixShell shell(Script("opener", "exit 3"));
        EXPECT_EQ(AwaitVerdict(*shell.OpenLink("https://example.org")), ShellOutcome::kNoHandler);
        // This pause is not part of the measured time. A settle time of 500 ms leaves xdg-settings
        // room to answer, and 0 asks straight after the failed opening.
        std::this_thread::sleep_for(settle);
        const auto start = std::chrono::steady_clock::now();
        std::optional<std::string> browser = shell.DefaultWebBrowser();
        elapsed = std::chrono::steady_clock::now() - start;
        setenv("PATH", path.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        return browser;
    }
};

TEST_F(BrowserFallback, XdgSettingsAnswersOnceItHasAnswered) {
    std::chrono::steady_clock::duration elapsed{};
    EXPECT_EQ(
        AskAfterFailedOpening("echo settings.desktop", std::chrono::milliseconds(500), elapsed),
        "settings.desktop");
    EXPECT_TRUE(NoChildren());
}

TEST_F(BrowserFallback, AnEndlessAnswerIsNoAnswer) {
    std::chrono::steady_clock::duration elapsed{};
    // Each line that yes prints would be a valid answer, but the output never ends, so the name
    // from mimeapps.list is taken, and quickly.
    EXPECT_EQ(
        AskAfterFailedOpening("yes settings.desktop", std::chrono::milliseconds(500), elapsed),
        "listed.desktop");
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

TEST_F(BrowserFallback, ASlowXdgSettingsIsNotWaitedFor) {
    std::chrono::steady_clock::duration elapsed{};
    // The script needs five seconds and the question comes at once, so the list answers within
    // half a second. The helper has already destroyed its shell when the children are checked.
    EXPECT_EQ(AskAfterFailedOpening("sleep 5\necho settings.desktop", std::chrono::milliseconds(0),
                                    elapsed),
              "listed.desktop");
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    EXPECT_TRUE(NoChildren());
}

}  // namespace
}  // namespace platform
