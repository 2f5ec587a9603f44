#pragma once

// Sending dumps to the board one after another through the device's output port, with a wait
// after each, a progress bar on a terminal, and a stop after the current dump on Ctrl-C.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "device/midi_device.h"

struct SendItem {
    std::string bank;  // the argument the dump comes from, for the progress bar
    int32_t slot = 0;
    std::span<const uint8_t> dump;  // borrowed: lives as long as the items
};

struct SendSettings {
    int delayMs = 0;  // the wait after each dump but the last
    bool progressBar = false;
    int terminalWidth = 80;
};

enum class SendOutcome {
    kSent,         // every dump went out whole
    kFailed,       // a dump did not go out whole; the port reported why where it could
    kInterrupted,  // a request to stop arrived; the dump under way was finished first
};

struct SendResult {
    SendOutcome outcome = SendOutcome::kSent;
    std::size_t sent = 0;  // dumps that went out, from the first
};

// Sends `items` in order through `device` (its SendBytes) and stops at the first failure or
// request to stop. The progress bar, if any, is drawn on `err` and cleared before returning.
SendResult SendDumps(CMidiDevice& device, const std::vector<SendItem>& items,
                     const SendSettings& settings, std::ostream& err);
