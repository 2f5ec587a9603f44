// The Windows shell backend: command lines the system's own parser reads back argument for
// argument, what ShellExecuteA's and CreateProcessW's failures mean, and programs that cannot
// be started.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell_win32.h"
#include "platform/wide_text_win32.h"
#include "platform/windows_command_line.h"

namespace platform {
namespace {

// The arguments CommandLineToArgvW finds in `line`, as UTF-8.
std::vector<std::string> SystemSplit(const std::string& line) {
    int count = 0;
    // The system's parser returns null on failure. The loop then adds nothing, and the empty
    // result fails the comparison.
    LPWSTR* argv = CommandLineToArgvW(WideFromUtf8(line).c_str(), &count);
    std::vector<std::string> out;
    for (int i = 0; argv != nullptr && i < count; ++i) {
        // The length -1 makes the count include the closing null: "web" gives 4, so the text gets
        // 3 characters. The second call writes that null over the string's own terminator. A
        // failed conversion gives 0 and an empty text.
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text.data(), size, nullptr, nullptr);
        out.push_back(text);
    }
    // The array and its strings are one block, freed by a single call, which also accepts null.
    LocalFree(argv);
    return out;
}

TEST(ShellWin32, TheSystemReadsTheHandlerAndTheLinkBackAsTheyWere) {
    // A registered command cut before its "%1", then the link: what the fallback starts.
    struct Case {
        std::string handler;
        std::string link;
        std::vector<std::string> argv;
    };
    // The later links are the hard ones: spaces, inner quotes, and a backslash at the end. Unless
    // doubled, that last backslash would escape the closing quote put around the argument.
    const Case cases[] = {
        {"\"C:\\Program Files\\Web\\web.exe\" -osint -url ",
         "https://tarrow.example/updates",
         {"C:\\Program Files\\Web\\web.exe", "-osint", "-url", "https://tarrow.example/updates"}},
        {"C:\\Web\\web.exe ",
         "mailto:support@tarrow.example",
         {"C:\\Web\\web.exe", "mailto:support@tarrow.example"}},
        {"\"C:\\Web\\web.exe\" ",
         "https://x.example/a b?q=\"1\"&r=2",
         {"C:\\Web\\web.exe", "https://x.example/a b?q=\"1\"&r=2"}},
        {"\"C:\\Web\\web.exe\" ",
         "C:\\Some Folder\\page.htm\\",
         {"C:\\Web\\web.exe", "C:\\Some Folder\\page.htm\\"}},
        {"\"C:\\Web\\web.exe\" ",
         "x\" & calc.exe & \"",
         {"C:\\Web\\web.exe", "x\" & calc.exe & \""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = SplitWindowsCommandLine(c.handler);
        // The link joins the list as an element of its own and is never pasted into the command
        // text. Quoting is left to the join, and the system's parser then checks it.
        argv.push_back(c.link);
        EXPECT_EQ(argv, c.argv) << c.handler;
        EXPECT_EQ(SystemSplit(JoinWindowsCommandLine(argv)), c.argv) << c.link;
    }
}

TEST(ShellWin32, ShellAndStartFailuresHaveTheirMeaning) {
    // ShellExecuteA reports success with a value above 32, so 33 is the lowest success and 32
    // still a failure. Code 29, a failure too, maps to the same outcome as 0.
    const std::pair<long long, ShellOutcome> shell[] = {
        {33, ShellOutcome::kOpened},         {42, ShellOutcome::kOpened},
        {0, ShellOutcome::kOutOfResources},  {2, ShellOutcome::kLinkNotFound},
        {3, ShellOutcome::kLinkNotFound},    {5, ShellOutcome::kAccessDenied},
        {8, ShellOutcome::kOutOfMemory},     {11, ShellOutcome::kNotAProgram},
        {27, ShellOutcome::kLinkRefused},    {31, ShellOutcome::kNoHandler},
        {32, ShellOutcome::kProgramMissing}, {29, ShellOutcome::kOutOfResources},
    };
    for (const auto& [code, outcome] : shell) {
        EXPECT_EQ(ShellExecuteOutcome(code), outcome) << code;
    }
    // For a link, code 2 means that the link was not found. When starting a program, the same
    // system error means that the program is missing.
    EXPECT_EQ(StartErrorOutcome(ERROR_FILE_NOT_FOUND), ShellOutcome::kProgramMissing);
    EXPECT_EQ(StartErrorOutcome(ERROR_ACCESS_DENIED), ShellOutcome::kAccessDenied);
    EXPECT_EQ(StartErrorOutcome(ERROR_BAD_EXE_FORMAT), ShellOutcome::kNotAProgram);
}

TEST(ShellWin32, AProgramThatIsNotThereIsReportedMissing) {
    Win32Shell shell;
    EXPECT_EQ(shell.StartProgram({"C:\\no such folder\\no-such-program.exe", "https://x.example"}),
              ShellOutcome::kProgramMissing);
    // An empty list names no program and gets the same answer as a path that does not exist.
    EXPECT_EQ(shell.StartProgram({}), ShellOutcome::kProgramMissing);
    EXPECT_FALSE(shell.OpenCommandOf("").has_value());
    EXPECT_FALSE(shell.OpenCommandOf("Tarrow.NoSuchClass").has_value());
}

}  // namespace
}  // namespace platform
