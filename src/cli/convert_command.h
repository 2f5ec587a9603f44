#pragma once

// The tarrow-convert command: its options, and the conversion or listing of each input.

#include <istream>
#include <ostream>

#include "device/midi_device.h"

inline constexpr const char* kConverterVersion = "Tarrow Converter 1.0.0";

enum ExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool inputIsTerminal = false;
    bool errorIsTerminal = false;
};

// Runs the command for `argv` (argv[0] is the program) with `device` and returns the exit status:
// 0 when every file converted (or was listed), 1 when any failed, 2 for a usage error.
int RunConvertCommand(int argc, const char* const* argv, const CMidiDevice& device,
                      const CommandStreams& streams);
