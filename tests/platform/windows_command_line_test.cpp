/*
 * Checks the joining and splitting of Windows command lines against tables of literal pairs. The
 * first table is checked in both directions; the second only splits, as its extra blanks, tabs and
 * doubled quotes would not come back from a join.
 */
#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Args = std::vector<std::string>;

struct JoinCase {
    Args argv;
    std::string line;
};

// Backslashes double only before a quote: the two in front of the inner quote become four, plus
// one for the quote itself. An argument without blanks or quotes stays as it is.
TEST(WindowsCommandLine, EachArgumentComesThroughAsOneArgument) {
    const JoinCase cases[] = {
        {{"C:\\b\\browser.exe", "https://x.example/a"}, "C:\\b\\browser.exe https://x.example/a"},
        {{"C:\\Program Files\\B\\b.exe", "-url", "https://x.example/a b"},
         "\"C:\\Program Files\\B\\b.exe\" -url \"https://x.example/a b\""},
        {{"b.exe", "say \"hi\""}, "b.exe \"say \\\"hi\\\"\""},
        {{"b.exe", "C:\\dir with blank\\"}, "b.exe \"C:\\dir with blank\\\\\""},
        {{"b.exe", "a\\\\\"b"}, "b.exe \"a\\\\\\\\\\\"b\""},
        {{"b.exe", "C:\\no\\blank\\"}, "b.exe C:\\no\\blank\\"},
        {{"b.exe", ""}, "b.exe \"\""},
        {{"b.exe", "x & del y | z"}, "b.exe \"x & del y | z\""},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(JoinWindowsCommandLine(c.argv), c.line);
        EXPECT_EQ(SplitWindowsCommandLine(c.line), c.argv) << c.line;
    }
}

struct SplitCase {
    std::string line;
    Args argv;
};

// Three backslashes and a quote give one backslash and a plain quote, but in the quoted program
// name a backslash before the closing quote stays literal.
TEST(WindowsCommandLine, RegisteredCommandsSplitAsTheSystemSplitsThem) {
    const SplitCase cases[] = {
        {"\"C:\\Program Files\\Web\\web.exe\" -osint -url ",
         {"C:\\Program Files\\Web\\web.exe", "-osint", "-url"}},
        {"C:\\Web\\web.exe ", {"C:\\Web\\web.exe"}},
        {"  C:\\Web\\web.exe\t-new  ", {"C:\\Web\\web.exe", "-new"}},
        {"web.exe a\\b \"c d\"e \\\\\\\"f", {"web.exe", "a\\b", "c de", "\\\"f"}},
        {"web.exe \"say \"\"hi\"\"\"", {"web.exe", "say \"hi\""}},
        {"\"C:\\a\\\" x", {"C:\\a\\", "x"}},
        {"", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitWindowsCommandLine(c.line), c.argv) << c.line;
    }
}

}  // namespace
}  // namespace platform
