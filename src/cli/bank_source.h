#pragma once

// Reading the bank that a command-line argument names: a file, or standard input for "-".

#include <string>

#include "convert/bank_reading.h"
#include "device/midi_device.h"

// The bank of `argument`, with every piece or only the bulk dumps and parameter changes.
BankRead ReadBankArgument(const std::string& argument, const CMidiDevice& device, bool keepAll);
