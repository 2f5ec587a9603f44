#pragma once

// Windows command lines as text: how a program's argument vector is written into the one command
// line that CreateProcess takes, and how a registered command line is split back, by the rules
// the system's own parser (CommandLineToArgvW) follows. Pure text, so it is the same on every
// build.

#include <string>
#include <vector>

namespace platform {

// The command line that a program started with it sees as `argv`: argv[0] quoted when it holds a
// blank (a program path cannot hold a quote), every argument quoted when it holds a blank, a tab
// or a quote or is empty, with the backslashes before a quote doubled and the quote escaped.
std::string JoinWindowsCommandLine(const std::vector<std::string>& argv);

// The argument vector of a command line: argv[0] up to the first blank, or between its quotes;
// then blanks and tabs separate, quotes group, 2n backslashes before a quote give n backslashes
// and 2n+1 give n and a literal quote, other backslashes stand for themselves, and "" inside
// quotes is one literal quote.
std::vector<std::string> SplitWindowsCommandLine(const std::string& command);

}  // namespace platform
