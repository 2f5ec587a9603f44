#include <windows.h>

#include "platform/terminal.h"

namespace platform {

namespace {

HANDLE StreamHandle(StandardStream stream) {
    switch (stream) {
        case StandardStream::kInput:
            return GetStdHandle(STD_INPUT_HANDLE);
        case StandardStream::kOutput:
            return GetStdHandle(STD_OUTPUT_HANDLE);
        case StandardStream::kError:
            break;
    }
    return GetStdHandle(STD_ERROR_HANDLE);
}

}  // namespace

// Only a console answers for its mode: a pipe, a file or another program's pseudo-terminal does
// not, so nothing prompts where no console is.
bool IsTerminal(StandardStream stream) {
    const HANDLE handle = StreamHandle(stream);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

int TerminalWidth(StandardStream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(StreamHandle(stream), &info)) {
        const int width = info.srWindow.Right - info.srWindow.Left + 1;
        if (width > 0) {
            return width;
        }
    }
    return FallbackTerminalWidth();
}

}  // namespace platform
