#pragma once

// Putting a finished ANS file in place: safely replacing a file, or onto standard output.

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

enum class AnsWriteOutcome {
    kWritten,
    kCannotCreate,  // the temporary file cannot be created beside the output
    kCannotWrite,   // writing, closing or renaming failed; an old output is unchanged
};

struct AnsWrite {
    AnsWriteOutcome outcome = AnsWriteOutcome::kCannotCreate;
    std::error_code error;  // why, when not kWritten
};

// Writes `bytes` to `path` through a temporary file renamed over it.
AnsWrite WriteAnsFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Writes `bytes` to standard output.
AnsWrite WriteAnsToStandardOutput(const std::vector<uint8_t>& bytes);
