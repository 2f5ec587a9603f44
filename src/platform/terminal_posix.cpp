#include "platform/terminal.h"

#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kDefaultWidth = 80;

int Descriptor(StandardStream stream) {
    switch (stream) {
        case StandardStream::kInput:
            return STDIN_FILENO;
        case StandardStream::kOutput:
            return STDOUT_FILENO;
        case StandardStream::kError:
            break;
    }
    return STDERR_FILENO;
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    return isatty(Descriptor(stream)) == 1;
}

int TerminalWidth(StandardStream stream) {
    struct winsize size {};
    if (ioctl(Descriptor(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    const char* columns = getenv("COLUMNS");
    if (columns != nullptr) {
        const long value = strtol(columns, nullptr, 10);
        if (value > 0 && value < 10000) {
            return static_cast<int>(value);
        }
    }
    return kDefaultWidth;
}

}  // namespace platform
