#pragma once

// tarrow-convert run as a real process for tests: through the shell, with standard input from
// /dev/null (or a file) and both output streams caught, or started in the background. On Windows
// the program is started directly, its arguments split as the shell would split them; a prefix
// may only set variables, and RunShell runs nothing (status -1).

#include <sys/types.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace convert_process {

struct ProcessRun {
    int status = -1;  // the exit status; 128 + N when ended by signal N
    std::string out;
    std::string err;
};

// The built program.
std::string Program();

// `text` quoted for the shell.
std::string Quoted(const std::string& text);

// Runs `prefix` tarrow-convert `arguments` in `folder` through the shell, standard input from
// `input` (a shell redirection target, /dev/null unless given).
ProcessRun RunIn(const testing_support::TempFolder& folder, const std::string& arguments,
                 const std::string& prefix = "", const std::string& input = "/dev/null");

// Runs the shell command `command` in `folder`, standard input from `input` and both output
// streams caught.
ProcessRun RunShell(const testing_support::TempFolder& folder, const std::string& command,
                    const std::string& input = "/dev/null");

// Starts tarrow-convert in `folder` with `arguments`, standard input from /dev/null and both
// output streams into `log`; returns the child's pid.
pid_t Start(const std::string& folder, const std::vector<std::string>& arguments,
            const std::string& log);

// Waits for the child: its exit status, 128 + N when ended by signal N.
int Wait(pid_t child);

std::string ReadText(const std::string& path);

// `messages` with the system's reason that closes a line, "(...)", written as "(reason)" on
// Windows, whose texts are its own; unchanged elsewhere, where the tests name the texts.
std::string WithSystemReasons(const std::string& messages);

}  // namespace convert_process
