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

}  // namespace platform
