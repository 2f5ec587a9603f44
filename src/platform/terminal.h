#pragma once

// Whether the standard streams are connected to a terminal.

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

bool IsTerminal(StandardStream stream);

}  // namespace platform
