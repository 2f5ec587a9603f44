/*
 * Holds the installed shell service and splits command lines into arguments. The default
 * SplitCommand of a service uses the same splitter as the free function, which walks the text
 * once, tracking whether it is inside an argument and inside quotes.
 */
#include "platform/shell.h"

#include "platform/service_slot.h"
#include "platform/shell_null.h"

namespace platform {

namespace {

// Initialized at compile time, so it is usable even from other files' static initializers.
constinit ServiceSlot<ShellService, NullShell> slot;

}  // namespace

ShellService& Shell() {
    return slot.Get();
}

void InstallShell(ShellService* service) {
    slot.Install(service);
}

std::vector<std::string> ShellService::SplitCommand(const std::string& command) {
    return SplitCommandLine(command);
}

std::vector<std::string> SplitCommandLine(const std::string& command) {
    std::vector<std::string> argv;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < command.size()) {
                // Only inside quotes does a backslash take the next character literally; outside,
                // it is an ordinary character, so C:\dir stays whole.
                current.push_back(command[++i]);
            } else {
                current.push_back(c);
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument) {
                argv.push_back(current);
                current.clear();
                inArgument = false;
            }
        } else {
            // Set by an opening quote too, so that a pair of quotes with nothing between them
            // gives an empty argument.
            inArgument = true;
            if (c == '"') {
                quoted = true;
            } else {
                current.push_back(c);
            }
        }
    }
    // The last argument has no blank after it; one whose quote was never closed is kept as well.
    if (inArgument) {
        argv.push_back(current);
    }
    return argv;
}

}  // namespace platform
