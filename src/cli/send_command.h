#pragma once

// --ports and --send on the installed MIDI system: the output ports listed, or the banks' dumps
// sent to the chosen one.

#include "cli/command_options.h"
#include "cli/convert_command.h"
#include "cli/printed_message_boxes.h"

// Prints each MIDI output port on a line of its own, its index first. Returns 0.
int RunPortsCommand(const CommandStreams& streams);

// Chooses the port, reads and checks every bank, then opens the port and sends. Nothing is sent
// unless every bank can be. `boxes` is the installed message-box service, which tells whether
// the port reported its failure. Returns 0 when every dump was sent, 1 when anything failed,
// 128 + N when stopped by signal N.
int RunSendCommand(const CommandOptions& options, const CPrintedMessageBoxes& boxes,
                   const CommandStreams& streams);
