#pragma once

// The tarrow-convert command once its options are parsed: the listing or the conversion of each
// input.

#include <istream>
#include <ostream>

#include "cli/command_options.h"
#include "device/midi_device.h"

struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool errorIsTerminal = false;
    int errorWidth = 80;  // columns of the terminal on standard error
    int processors = 1;
};

// Runs the command with `device` and returns the exit status: 0 when every file converted (or was
// skipped or listed), 1 when any failed, 2 for a usage error, 128 + N when stopped by signal N.
int RunConvertCommand(const CommandOptions& options, const CMidiDevice& device,
                      const CommandStreams& streams);
