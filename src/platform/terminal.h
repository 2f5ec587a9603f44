#pragma once

// Whether the standard streams are connected to a terminal, and how wide it is.

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

bool IsTerminal(StandardStream stream);

// The width in columns of the terminal on `stream`; $COLUMNS, else 80, when it does not say.
int TerminalWidth(StandardStream stream);

}  // namespace platform
