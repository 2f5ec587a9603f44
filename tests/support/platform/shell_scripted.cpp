#include "platform/shell_scripted.h"

namespace platform {

ShellOutcome ScriptedShell::OpenLink(const std::string& link) {
    openedLinks.push_back(link);
    return openResult;
}

std::optional<std::string> ScriptedShell::OpenCommandOf(const std::string& entryId) {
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
