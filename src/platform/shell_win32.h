#pragma once

// The shell on Win32: ShellExecuteA opens links; the classes root of the registry names the
// web-page class (".htm") and its open command; programs start with CreateProcessW from a
// command line quoted argument by argument, never through a command interpreter.

#include "platform/shell.h"

namespace platform {

class Win32Shell : public ShellService {
  public:
    // Readies COM on this thread, which the shell's handlers may need.
    Win32Shell();
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    // ShellExecuteA's "open" verb; it answers before it returns, so the verdict is decided.
    std::unique_ptr<LinkOpening> OpenLink(const std::string& link) override;
    // The default value of HKEY_CLASSES_ROOT\.htm, the class of web pages.
    std::optional<std::string> DefaultWebBrowser() override;
    // The default value of HKEY_CLASSES_ROOT\<class>\shell\open\command.
    std::optional<std::string> OpenCommandOf(const std::string& entryId) override;
    ShellOutcome StartProgram(const std::vector<std::string>& argv) override;
    std::vector<std::string> SplitCommand(const std::string& command) override;

  private:
    bool comReady_ = false;
};

// What a result of ShellExecuteA (32 or less is a failure) means.
ShellOutcome ShellExecuteOutcome(long long result);
// What the last error of a failed CreateProcessW means.
ShellOutcome StartErrorOutcome(unsigned long error);

}  // namespace platform
