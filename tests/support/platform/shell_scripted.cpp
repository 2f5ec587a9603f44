/*
 * Stands in for the desktop shell: requests are stored in the public record fields and answered
 * from the public answer fields. Each OpenLink hands out a ScriptedOpening that reads the shell's
 * fields when it is asked, not when it is created.
 */
#include "platform/shell_scripted.h"

namespace platform {

namespace {

// Answers the shell's openResult once the shell no longer holds verdicts.
class ScriptedOpening : public LinkOpening {
  public:
    explicit ScriptedOpening(const ScriptedShell& shell) : shell_(shell) {}
    std::optional<ShellOutcome> Verdict() override {
        // The first verdict given is kept, so later changes to openResult or holdVerdicts do not
        // alter this opening.
        if (!verdict_ && !shell_.holdVerdicts) {
            verdict_ = shell_.openResult;
        }
        return verdict_;
    }

  private:
    const ScriptedShell& shell_;  // borrowed; outlives its openings
    std::optional<ShellOutcome> verdict_;
};

}  // namespace

std::unique_ptr<LinkOpening> ScriptedShell::OpenLink(const std::string& link) {
    openedLinks.push_back(link);
    return std::make_unique<ScriptedOpening>(*this);
}

std::optional<std::string> ScriptedShell::OpenCommandOf(const std::string& entryId) {
    // Only the one configured entry has a command, and even that may be unset.
    if (entryId != browserEntry) {
        return std::nullopt;
    }
    return browserCommand;
}

ShellOutcome ScriptedShell::StartProgram(const std::vector<std::string>& argv) {
    startedPrograms.push_back(argv);
    return startResult;
}

}  // namespace platform
