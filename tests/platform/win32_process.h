#pragma once

// Starting the test programs' helper processes on Windows.

#include <windows.h>

#include <string>

namespace testing_win32 {

// The folder of the running test program, with a trailing backslash.
std::string OwnFolder();

// Starts `commandLine` (the program's full path first), its output to nothing. The process's
// handle, or none.
HANDLE StartProcess(const std::string& commandLine);

// Waits up to `milliseconds` for the process and closes its handle: its exit status, or -1 when it
// did not end in time (it is ended then).
int WaitForExit(HANDLE process, DWORD milliseconds);

}  // namespace testing_win32
