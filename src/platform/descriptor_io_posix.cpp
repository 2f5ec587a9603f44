/*
 * Moves bytes through POSIX descriptors, repeating calls that a signal interrupted.
 */
#include "platform/descriptor_io.h"

#include <errno.h>
#include <unistd.h>

#include "platform/file_error.h"

namespace platform {

std::error_code WriteAllBytes(int fd, const void* bytes, std::size_t count) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t done = write(fd, next, count);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno and would loop forever, so it becomes an I/O error.
        // Earlier parts may already be written by then.
        if (done <= 0) {
            return done < 0 ? LastSystemError() : std::make_error_code(std::errc::io_error);
        }
        // After 4 of 10 bytes, the next round offers the remaining 6.
        next += done;
        count -= static_cast<std::size_t>(done);
    }
    return {};
}

std::error_code ReadSomeBytes(int fd, void* into, std::size_t room, std::size_t& got) {
    for (;;) {
        const ssize_t done = read(fd, into, room);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            got = 0;
            return LastSystemError();
        }
        // A `room` of 0 also gives 0, which callers cannot tell from the end of input.
        got = static_cast<std::size_t>(done);
        return {};
    }
}

int StandardInputHandle() {
    return STDIN_FILENO;
}

}  // namespace platform
