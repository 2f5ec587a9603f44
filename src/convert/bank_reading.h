#pragma once

// Reading a W2B bank into its messages, with the reason when it cannot be read, and the test
// that it holds a voice at all. Shared by the dialog and the command line.

#include <string>
#include <system_error>

#include "device/midi_device.h"
#include "platform/files.h"
#include "sysex/sysex_message_list.h"

enum class BankReadOutcome {
    kRead,        // the messages after the header are in the list (maybe none)
    kMissing,     // nothing exists under the path
    kUnreadable,  // exists but cannot be read: not a regular file, too large, no permission
};

struct BankRead {
    BankReadOutcome outcome = BankReadOutcome::kUnreadable;
    std::error_code error;  // why, when not kRead
    CSysExMessageList messages;
};

// Reads the bank file at `path`: the bulk dumps and parameter changes after its header, or with
// `keepAll` every piece.
BankRead ReadBank(const std::string& path, const CMidiDevice& device, bool keepAll);

// The same for a bank's bytes read elsewhere (standard input), the header already skipped.
BankRead ParseBank(platform::FileBytes bytes, const CMidiDevice& device, bool keepAll);

// True when at least one slot of the output gets a voice from the messages.
bool HasAnyVoice(const CSysExMessageList& messages);
