#pragma once

// What is in a bank, without converting it: every bulk dump and parameter change with its
// position, kind, address, data size, checksum and use, then what each of the 128 slots becomes,
// from which message, under which voice name. As tables for people or JSON Lines for scripts.

#include <ostream>
#include <string>

#include "cli/command_options.h"
#include "convert/bank_reading.h"
#include "convert/bank_report.h"

// Prints the report of the bank `file` (as named on the command line) on `out`.
void PrintBankListing(const std::string& file, const BankReport& report, ListFormat format,
                      std::ostream& out);

// Prints, in JSON Lines, that the bank `file` could not be listed and why.
void PrintListingError(const std::string& file, const std::string& error, const std::string& reason,
                       std::ostream& out);
