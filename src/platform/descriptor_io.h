#pragma once

// Reading and writing an open file of the system, shared by the platform's file services.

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

// Reads up to `room` bytes from `fd` into `into`, going on after interruptions, and sets `got`:
// 0 at the end of the input (the writer of a pipe closing its end included). Nothing on success,
// else why not.
std::error_code ReadSomeBytes(FileHandle fd, void* into, std::size_t room, std::size_t& got);

// The process's standard input.
FileHandle StandardInputHandle();

}  // namespace platform
