#pragma once

// Reasons a file operation fails that the operating system has no code of its own for. They
// travel as std::error_code beside the system's codes, so a message can always end with a reason.

#include <system_error>

namespace platform {

enum class FileError {
    kNotRegularFile = 1,  // a FIFO, device or socket where a regular file is wanted
};

const std::error_category& FileErrorCategory();

inline std::error_code make_error_code(FileError error) {
    return {static_cast<int>(error), FileErrorCategory()};
}

// The code of the calling thread's last system error (errno, GetLastError).
std::error_code LastSystemError();

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileError> : std::true_type {};
