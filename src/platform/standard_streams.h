#pragma once

// Files given as "-": the process's standard input and output, read and written as bytes.

#include <cstddef>
#include <cstdint>
#include <system_error>

#include "platform/files.h"

namespace platform {

// Reads standard input to its end and keeps what follows its first `offset` bytes. More than
// `limit` bytes in all is refused as kTooLarge.
FileBytes ReadStandardInputFrom(int64_t offset, std::size_t limit);

// Writes every byte to standard output. Nothing on success, else why not (a closed pipe, a full
// disk). A closed pipe is reported, never a signal that ends the process.
std::error_code WriteStandardOutput(const void* bytes, std::size_t count);

// Makes the C and C++ standard streams pass their bytes as they are, so that a program's texts
// are the same on every system: on Windows no CR LF for a line end and no end of input at Ctrl-Z;
// elsewhere nothing changes.
void UseBinaryStandardStreams();

}  // namespace platform
