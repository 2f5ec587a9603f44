#pragma once

// The MIDI side of tarrow-convert (--ports, --send): loads the MIDI system only now, installs it
// with message boxes that print, and runs the command on it.

#include "cli/command_options.h"
#include "cli/convert_command.h"

// Returns the command's exit status; 1 with one line when there is no MIDI system to use.
int RunMidiCommand(const CommandOptions& options, const CommandStreams& streams);
