#pragma once

// Writing to an open file of the system, shared by the platform's file services.

#include <cstddef>
#include <system_error>

namespace platform {

#ifdef _WIN32
using FileHandle = void*;  // a Win32 HANDLE
#else
using FileHandle = int;  // a POSIX descriptor
#endif

// Writes every byte to `fd`, going on after interruptions and partial writes. Nothing on
// success, else why not (a full disk, a file-size limit, a closed pipe).
std::error_code WriteAllBytes(FileHandle fd, const void* bytes, std::size_t count);

}  // namespace platform
