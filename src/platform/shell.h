#pragma once

// Opening links and starting the desktop's web browser. Nothing here passes through a command
// shell: programs are started from an argument vector.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What became of a request to open a link or to start a program.
enum class ShellOutcome {
    kOpened,          // the link's handler, or the program, has started
    kNoHandler,       // no opener, or the opener knows no application for the link
    kLinkRefused,     // the opener refused the link as malformed
    kLinkNotFound,    // the link names a file that does not exist
    kProgramMissing,  // the program to start does not exist
    kAccessDenied,    // the system refused to run the opener or the program
    kNotAProgram,     // the program's file is not one the system can run
    kOutOfMemory,     // not enough memory to start it
    kOutOfResources,  // no process could be made, or the opener was killed
};

class ShellService {
  public:
    virtual ~ShellService() = default;
    // Opens `link` (a web address, "mailto:..." or a file) with the desktop's opener.
    virtual ShellOutcome OpenLink(const std::string& link) = 0;
    // The desktop entry id of the default web browser ("firefox.desktop"), or none.
    virtual std::optional<std::string> DefaultWebBrowser() = 0;
    // The command line that opens a link with the desktop entry `entryId`: its Exec line with the
    // field codes as written there ("firefox %u"), or none.
    virtual std::optional<std::string> OpenCommandOf(const std::string& entryId) = 0;
    // Starts argv[0] (searched in PATH) with its arguments and does not wait for it.
    virtual ShellOutcome StartProgram(const std::vector<std::string>& argv) = 0;
};

// The installed backend (borrowed), or the null one, which opens and starts nothing.
ShellService& Shell();
// Installs a backend; none restores the null one. The caller keeps ownership.
void InstallShell(ShellService* service);

// Splits a command line into arguments: blanks and tabs separate, double quotes group, and a
// backslash inside quotes takes the next character literally.
std::vector<std::string> SplitCommandLine(const std::string& command);

}  // namespace platform
