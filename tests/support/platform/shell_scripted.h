#pragma once

// A shell for tests: records every request and answers from set values. An opening's verdict
// is openResult, given at once, or, while holdVerdicts is set, none until it is cleared.

#include <vector>

#include "platform/shell.h"

namespace platform {

class ScriptedShell : public ShellService {
  public:
    std::unique_ptr<LinkOpening> OpenLink(const std::string& link) override;
    std::optional<std::string> DefaultWebBrowser() override { return defaultBrowser; }
    std::optional<std::string> OpenCommandOf(const std::string& entryId) override;
    ShellOutcome StartProgram(const std::vector<std::string>& argv) override;

    // Answers.
    ShellOutcome openResult = ShellOutcome::kOpened;
    bool holdVerdicts = false;
    std::optional<std::string> defaultBrowser;
    std::string browserEntry;  // the entry id that has browserCommand
    std::optional<std::string> browserCommand;
    ShellOutcome startResult = ShellOutcome::kOpened;

    // Records.
    std::vector<std::string> openedLinks;
    std::vector<std::vector<std::string>> startedPrograms;
};

}  // namespace platform
