#pragma once

// Putting a finished ANS file in place: safely beside its output and then over it, or onto
// standard output.

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "platform/atomic_file.h"

enum class AnsWriteOutcome {
    kWritten,
    kExists,        // a file is at the output and was kept; the new file waits
    kCannotCreate,  // the new file cannot be created there, or the output names no file
    kCannotWrite,   // writing or putting it in place failed; an old output is unchanged
};

struct AnsWrite {
    AnsWriteOutcome outcome = AnsWriteOutcome::kCannotCreate;
    std::error_code error;  // why, when not kWritten
};

// An ANS file written beside its output, then put in place. Preparing looks at nothing but the
// output's folder and placing looks the output's name up once, so that threads adding many files
// to one folder wait for each other as little as the file system allows.
class CPendingAnsFile {
  public:
    // Writes `bytes` into a new file beside `path`.
    AnsWrite Prepare(const std::string& path, const std::vector<uint8_t>& bytes);

    // Puts the prepared file at its path. With kKeep and a file there: kExists, and the new file
    // waits for another Place.
    AnsWrite Place(platform::ExistingTarget existing);

  private:
    platform::AtomicFileWriter writer_;
};

// Writes `bytes` to standard output.
AnsWrite WriteAnsToStandardOutput(const std::vector<uint8_t>& bytes);
