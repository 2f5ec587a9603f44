#pragma once

// Whether the standard streams are connected to a terminal (on Windows, a console), and how wide
// it is.

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

bool IsTerminal(StandardStream stream);

// The width in columns of the terminal on `stream`; $COLUMNS, else 80, when it does not say.
int TerminalWidth(StandardStream stream);

// $COLUMNS when it holds a sane width, else 80: the width where the terminal does not say.
int FallbackTerminalWidth();

}  // namespace platform
