#pragma once

// What is in a bank, without converting it: every message kept with its position, kind, address,
// data size and checksum, then what each of the 128 slots will become.

#include <ostream>
#include <string>

#include "device/midi_device.h"

// Lists the bank at `path` on `out`. False, with the reason on `err`, when it cannot be read.
bool ListBank(const std::string& path, const CMidiDevice& device, std::ostream& out,
              std::ostream& err);
