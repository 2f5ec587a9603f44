/*
 * Starts a helper process and passes its handle to the caller, who gives it up through
 * WaitForExit, which closes it on either path.
 */
#include "win32_process.h"

namespace testing_win32 {

std::string OwnFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the folder comes
    // out empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

HANDLE StartProcess(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

int WaitForExit(HANDLE process, DWORD milliseconds) {
    int status = -1;
    if (WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        status = static_cast<int>(code);
    } else {
        TerminateProcess(process, 255);
        // TerminateProcess only starts the ending, so this waits until the process is really gone.
        WaitForSingleObject(process, INFINITE);
    }
    CloseHandle(process);
    return status;
}

}  // namespace testing_win32
