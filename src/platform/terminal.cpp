/*
 * Takes a terminal width from the environment.
 */
#include <cstdlib>

#include "platform/terminal.h"

namespace platform {

int FallbackTerminalWidth() {
    constexpr int kDefaultWidth = 80;
    const char* columns = std::getenv("COLUMNS");
    if (columns != nullptr) {
        const long value = std::strtol(columns, nullptr, 10);
        // strtol stops at the first non-digit, so "120x" gives 120, while "abc" gives 0 and ends
        // as 80.
        if (value > 0 && value < 10000) {
            return static_cast<int>(value);
        }
    }
    return kDefaultWidth;
}

}  // namespace platform
