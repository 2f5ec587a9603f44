#pragma once

// The ANS file name that goes with a W2B file. The output always stays in the input's folder and
// only the file name, never a folder of the path, is changed.

#include <string>

// The command line's rule: the file name's extension replaced by ".ans" (bank.w2b gives bank.ans,
// x.W2B gives x.ans, bank.bulk gives bank.ans), or ".ans" appended when the name has none (bank,
// .hidden, sub.d/bank). An empty path gives ".ans".
std::string DeriveOutputPath(const std::string& input);

// The dialog's rule: the last three characters replaced by "ans" where they all belong to the file
// name's extension (bank.w2b gives bank.ans, BANK.W2B gives BANK.ans, voices.bulk gives
// voices.bans); elsewhere, where that would cut into the name or cross a folder, the command
// line's rule.
std::string DeriveDialogOutputPath(const std::string& input);

// The file name of `path`: what follows its last separator.
std::string FileNameOf(const std::string& path);

// `fileName` placed in `folder`: folder, a separator unless it ends in one, the name.
std::string PathInFolder(const std::string& folder, const std::string& fileName);
