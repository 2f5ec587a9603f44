/*
 * Converts between an argument vector and one command line text, in both directions. The first
 * element is the program and has simpler rules: quotes group it and backslashes stay literal. The
 * later arguments escape quotes with backslashes, so joining counts each run of backslashes until
 * it knows what follows, and splitting counts the run again to halve it. The functions share no
 * state.
 */
#include "platform/windows_command_line.h"

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Backslashes are held back until the next character shows whether they precede a quote. For a\"b
// the run of 1 becomes 1 * 2 + 1 = 3, giving "a\\\"b" with the outer quotes.
std::string QuotedArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    // The closing quote must not be escaped by backslashes at the end.
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::string QuotedProgram(const std::string& program) {
    if (!program.empty() && program.find_first_of(" \t") == std::string::npos) {
        return program;
    }
    return "\"" + program + "\"";
}

}  // namespace

std::string JoinWindowsCommandLine(const std::vector<std::string>& argv) {
    std::string out;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        if (i > 0) {
            out.push_back(' ');
        }
        out += i == 0 ? QuotedProgram(argv[i]) : QuotedArgument(argv[i]);
    }
    return out;
}

std::vector<std::string> SplitWindowsCommandLine(const std::string& command) {
    std::vector<std::string> argv;
    std::size_t i = 0;
    while (i < command.size() && IsBlank(command[i])) {
        ++i;
    }
    if (i == command.size()) {
        return argv;
    }
    // The program: no escapes, a quote only groups.
    std::string program;
    bool quoted = false;
    for (; i < command.size() && (quoted || !IsBlank(command[i])); ++i) {
        if (command[i] == '"') {
            quoted = !quoted;
        } else {
            program.push_back(command[i]);
        }
    }
    // Pushed even when empty, so a command line starting with "" still has an argv[0].
    argv.push_back(program);

    std::string current;
    bool inArgument = false;
    quoted = false;
    while (i < command.size()) {
        const char c = command[i];
        if (c == '\\') {
            std::size_t backslashes = 0;
            while (i < command.size() && command[i] == '\\') {
                ++backslashes;
                ++i;
            }
            inArgument = true;
            // Three backslashes and a quote give one backslash and a literal quote, which is
            // consumed here. Two give one backslash and leave the quote for the next pass, where
            // it opens or closes a group.
            if (i < command.size() && command[i] == '"') {
                current.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    current.push_back('"');
                    ++i;
                }
            } else {
                current.append(backslashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            // Set for a bare quote too, so that "" yields an empty argument instead of vanishing.
            inArgument = true;
            if (quoted && i + 1 < command.size() && command[i + 1] == '"') {
                current.push_back('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (IsBlank(c) && !quoted) {
            if (inArgument) {
                argv.push_back(current);
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        inArgument = true;
        current.push_back(c);
        ++i;
    }
    // The last argument has no blank after it; an unclosed quote simply ends with the text.
    if (inArgument) {
        argv.push_back(current);
    }
    return argv;
}

}  // namespace platform
