#pragma once

// The desktop's shell on POSIX: xdg-open opens links, xdg-settings and mimeapps.list name the
// default browser, desktop entries give its command, and programs start by fork and exec.

#include "platform/shell.h"

namespace platform {

class PendingOutput;

class PosixShell : public ShellService {
  public:
    // `opener` is the program that opens links, searched in PATH.
    explicit PosixShell(std::string opener = "xdg-open");
    ~PosixShell() override;
    PosixShell(const PosixShell&) = delete;
    PosixShell& operator=(const PosixShell&) = delete;

    // The opener runs under a watcher process that is not our child: the watcher reports the
    // opener's exit through a pipe and is reaped by the system, so no zombie stays behind.
    std::unique_ptr<LinkOpening> OpenLink(const std::string& link) override;
    // Never waits for xdg-settings: its answer is asked for when a link is opened (or at the
    // first call) and used once it has come; until then mimeapps.list and x-www-browser answer.
    std::optional<std::string> DefaultWebBrowser() override;
    std::optional<std::string> OpenCommandOf(const std::string& entryId) override;
    ShellOutcome StartProgram(const std::vector<std::string>& argv) override;

  private:
    // Starts asking xdg-settings for the default browser unless a question is under way.
    void AskSettingsForBrowser();

    std::string opener_;
    std::unique_ptr<PendingOutput> settingsQuery_;  // the question under way, if any
    std::string settingsAnswer_;                    // its last answer, empty before one
};

}  // namespace platform
