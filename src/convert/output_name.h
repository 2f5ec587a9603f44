#pragma once

// The ANS file name that goes with a W2B file, shared by the dialog and the command line.

#include <string>

// The input path with its last three characters replaced by "ans" (bank.w2b gives bank.ans,
// BANK.W2B gives BANK.ans, voices.bulk gives voices.bans); a path of fewer than three characters
// gets ".ans" appended.
std::string DeriveOutputPath(const std::string& input);
