#include <windows.h>

#include <algorithm>

#include "platform/descriptor_io.h"
#include "platform/file_error.h"

namespace platform {

std::error_code WriteAllBytes(FileHandle fd, const void* bytes, std::size_t count) {
    // WriteFile takes at most 4 GiB - 1 at a time; 1 GiB steps stay well inside that.
    constexpr std::size_t kMaxStep = std::size_t{1} << 30;
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const auto step = static_cast<DWORD>(std::min(count, kMaxStep));
        DWORD done = 0;
        if (!WriteFile(static_cast<HANDLE>(fd), next, step, &done, nullptr)) {
            return LastSystemError();
        }
        if (done == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        next += done;
        count -= done;
    }
    return {};
}

std::error_code ReadSomeBytes(FileHandle fd, void* into, std::size_t room, std::size_t& got) {
    constexpr std::size_t kMaxStep = std::size_t{1} << 30;
    DWORD done = 0;
    got = 0;
    if (!ReadFile(static_cast<HANDLE>(fd), into, static_cast<DWORD>(std::min(room, kMaxStep)),
                  &done, nullptr)) {
        // The writer of a pipe closing its end is the end of the input.
        return GetLastError() == ERROR_BROKEN_PIPE ? std::error_code() : LastSystemError();
    }
    got = done;
    return {};
}

FileHandle StandardInputHandle() {
    return GetStdHandle(STD_INPUT_HANDLE);
}

}  // namespace platform
