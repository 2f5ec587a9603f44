#pragma once

// The desktop's shell on POSIX: xdg-open opens links, xdg-settings and mimeapps.list name the
// default browser, desktop entries give its command, and programs start by fork and exec.

#include "platform/shell.h"

namespace platform {

class PosixShell : public ShellService {
  public:
    // `opener` is the program that opens links, searched in PATH.
    explicit PosixShell(std::string opener = "xdg-open");

    // The opener runs under a watcher process that is not our child: the watcher reports the
    // opener's exit through a pipe and is reaped by the system, so no zombie stays behind.
    std::unique_ptr<LinkOpening> OpenLink(const std::string& link) override;
    std::optional<std::string> DefaultWebBrowser() override;
    std::optional<std::string> OpenCommandOf(const std::string& entryId) override;
    ShellOutcome StartProgram(const std::vector<std::string>& argv) override;

  private:
    std::string opener_;
};

}  // namespace platform
