#pragma once

// Opening links and starting the desktop's web browser. Nothing here passes through a command
// shell: programs are started from an argument vector.

#include <memory>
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

// An opening under way. Its verdict is read without blocking, so a caller polls it from its event
// loop; dropping it leaves the opener running and leaves nothing behind to reap.
class LinkOpening {
  public:
    virtual ~LinkOpening() = default;
    // What became of the opening, or none while the opener still decides. Once given, the same
    // verdict is given on every later call.
    virtual std::optional<ShellOutcome> Verdict() = 0;
};

class ShellService {
  public:
    virtual ~ShellService() = default;
    // Starts opening `link` (a web address, "mailto:..." or a file) with the desktop's opener
    // and returns at once. Never none.
    virtual std::unique_ptr<LinkOpening> OpenLink(const std::string& link) = 0;
    // The desktop entry id of the default web browser ("firefox.desktop"), or none.
    virtual std::optional<std::string> DefaultWebBrowser() = 0;
    // The command line that opens a link with the desktop entry `entryId`: its Exec line with the
    // field codes as written there ("firefox %u"), or none.
    virtual std::optional<std::string> OpenCommandOf(const std::string& entryId) = 0;
    // Starts argv[0] (searched in PATH) with its arguments and does not wait for it.
    virtual ShellOutcome StartProgram(const std::vector<std::string>& argv) = 0;
    // Splits a command line that OpenCommandOf gave into program and arguments, by the rules
    // of the system that registered it; by default SplitCommandLine's.
    virtual std::vector<std::string> SplitCommand(const std::string& command);
};

// An opening whose verdict is known from the start.
class DecidedOpening : public LinkOpening {
  public:
    explicit DecidedOpening(ShellOutcome outcome) : outcome_(outcome) {}
    std::optional<ShellOutcome> Verdict() override { return outcome_; }

  private:
    ShellOutcome outcome_;
};

// The installed backend (borrowed), or the null one, which opens and starts nothing.
ShellService& Shell();
// Installs a backend; none restores the null one. The caller keeps ownership.
void InstallShell(ShellService* service);

// Splits a command line into arguments: blanks and tabs separate, double quotes group, and a
// backslash inside quotes takes the next character literally.
std::vector<std::string> SplitCommandLine(const std::string& command);

}  // namespace platform
