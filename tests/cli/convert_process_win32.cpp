// tarrow-convert.exe run as a process on Windows, for the tests that run it: the arguments, written
// as for a POSIX shell, are split as that shell splits them and handed to CreateProcessA as one
// command line that the program's C runtime splits back into the same arguments.
#include <windows.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "convert_process.h"

namespace convert_process {

namespace {

// Splits text as a POSIX shell splits words: blanks separate, single quotes keep everything,
// double quotes keep all but a backslash before '"' or '\', and a backslash elsewhere keeps the
// next character.
std::vector<std::string> ShellWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            word += text.substr(i + 1, end - i - 1);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    ++i;
                }
                word += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// One argument as the C runtime reads it back: quoted when it holds a blank or a quote, with the
// backslashes before a quote doubled.
std::string CommandLineArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::string CommandLine(const std::vector<std::string>& arguments) {
    std::string line = CommandLineArgument(Program());
    for (const std::string& argument : arguments) {
        line += " " + CommandLineArgument(argument);
    }
    return line;
}

HANDLE Inheritable(HANDLE handle) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

HANDLE OpenForChild(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program in `folder` with its standard streams on the files given; the process's
// handle, or none.
HANDLE StartWith(const std::string& folder, const std::vector<std::string>& arguments,
                 const std::string& input, const std::string& out, const std::string& err) {
    const HANDLE in = OpenForChild(input == "/dev/null" ? "NUL" : input, false);
    const HANDLE outFile = OpenForChild(out, true);
    const HANDLE errFile = err == out ? outFile : OpenForChild(err, true);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(in);
    startup.hStdOutput = Inheritable(outFile);
    startup.hStdError = Inheritable(errFile);
    PROCESS_INFORMATION process{};
    std::string line = CommandLine(arguments);
    const bool started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       folder.c_str(), &startup, &process);
    CloseHandle(in);
    CloseHandle(outFile);
    if (errFile != outFile) {
        CloseHandle(errFile);
    }
    if (!started) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

int WaitFor(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}

// The processes that Start began, by their id, until Wait.
std::map<pid_t, HANDLE>& Started() {
    static std::map<pid_t, HANDLE> started;
    return started;
}

}  // namespace

std::string Program() {
    char path[MAX_PATH] = {};
    const std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    return self.substr(0, self.find_last_of("\\/")) + "\\..\\bin\\tarrow-convert.exe";
}

std::string WithSystemReasons(const std::string& messages) {
    std::string result;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.rfind(" (");
        if (!line.empty() && line.back() == ')' && open != std::string::npos) {
            line = line.substr(0, open) + " (reason)";
        }
        result += line + "\n";
    }
    return result;
}

// A prefix of the form "NAME=value ..." sets those variables for the program alone.
ProcessRun RunIn(const testing_support::TempFolder& folder, const std::string& arguments,
                 const std::string& prefix, const std::string& input) {
    std::vector<std::pair<std::string, std::string>> variables;
    for (const std::string& word : ShellWords(prefix)) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            return {};  // no shell to run anything else
        }
        variables.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    const std::string logs = testing_support::MakeUniqueFolder("tarrow-run-");
    const std::string out = logs + "\\stdout";
    const std::string err = logs + "\\stderr";
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& [name, value] : variables) {
        char old[32768];
        const DWORD length = GetEnvironmentVariableA(name.c_str(), old, sizeof old);
        saved.emplace_back(name, length > 0 ? std::string(old, length) : std::string());
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    const std::string inputPath = input == "/dev/null" ? input : folder.File(input);
    const HANDLE process = StartWith(folder.path(), ShellWords(arguments), inputPath, out, err);
    for (const auto& [name, value] : saved) {
        SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
    }
    ProcessRun run;
    if (process != nullptr) {
        run.status = WaitFor(process);
        run.out = ReadText(out);
        run.err = ReadText(err);
    }
    std::error_code ignored;
    std::filesystem::remove_all(logs, ignored);
    return run;
}

ProcessRun RunShell(const testing_support::TempFolder&, const std::string&, const std::string&) {
    return {};  // Windows has no POSIX shell: the tests that need one skip
}

pid_t Start(const std::string& folder, const std::vector<std::string>& arguments,
            const std::string& log) {
    const HANDLE process = StartWith(folder, arguments, "/dev/null", log, log);
    if (process == nullptr) {
        return -1;
    }
    const auto id = static_cast<pid_t>(GetProcessId(process));
    Started()[id] = process;
    return id;
}

int Wait(pid_t child) {
    const auto found = Started().find(child);
    if (found == Started().end()) {
        return -1;
    }
    const HANDLE process = found->second;
    Started().erase(found);
    return WaitFor(process);
}

}  // namespace convert_process
