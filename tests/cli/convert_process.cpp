/*
 * Runs tarrow-convert as a child process on POSIX systems. RunIn builds a command line for
 * RunShell, which waits and returns the status and both streams, while Start forks a background
 * child that the caller later passes to Wait.
 */
#include "convert_process.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace convert_process {

// RunIn and Start change into the test's folder first, so a relative directory is resolved from
// there.
std::string Program() {
    const char* bin = getenv("TARROW_BIN_DIR");
    return std::string(bin != nullptr ? bin : ".") + "/tarrow-convert";
}

std::string WithSystemReasons(const std::string& messages) {
    return messages;
}

namespace {

// Signal 9, for example, gives 137, as a shell would report it.
int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}

}  // namespace

ProcessRun RunIn(const testing_support::TempFolder& folder, const std::string& arguments,
                 const std::string& prefix, const std::string& input) {
    // `prefix` is joined without a separator, so it must end in a blank.
    return RunShell(folder, prefix + Quoted(Program()) + " " + arguments, input);
}

ProcessRun RunShell(const testing_support::TempFolder& folder, const std::string& shellCommand,
                    const std::string& input) {
    const std::string logs = std::filesystem::temp_directory_path() / "tarrow-run-XXXXXX";
    std::string logFolder = logs;
    if (mkdtemp(logFolder.data()) == nullptr) {
        return {};
    }
    const std::string out = logFolder + "/stdout";
    const std::string err = logFolder + "/stderr";
    // The redirections belong to the braces and apply after cd, so a relative `input` is looked up
    // in the test's folder.
    const std::string command = "cd " + Quoted(folder.path()) + " && { " + shellCommand + "; } <" +
                                input + " >" + Quoted(out) + " 2>" + Quoted(err);
    ProcessRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    std::filesystem::remove_all(logFolder);
    return run;
}

pid_t Start(const std::string& folder, const std::vector<std::string>& arguments,
            const std::string& log) {
    const std::string program = Program();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        // Opened before chdir, so a relative `log` stays relative to the caller's directory.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        if (chdir(folder.c_str()) != 0) {
            // _exit skips the exit handlers and stream buffers copied from the parent.
            _exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return StatusOf(status);
}

}  // namespace convert_process
