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

}  // namespace platform
