#pragma once

// Writing to an open POSIX descriptor, shared by the platform's file services.

#include <cstddef>
#include <system_error>

namespace platform {

// Writes every byte to `fd`, going on after interruptions and partial writes. Nothing on
// success, else why not (a full disk, a file-size limit, a closed pipe).
std::error_code WriteAllBytes(int fd, const void* bytes, std::size_t count);

}  // namespace platform
