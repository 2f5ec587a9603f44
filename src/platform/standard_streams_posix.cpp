#include "platform/standard_streams.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/file_error.h"

namespace platform {

FileBytes ReadStandardInputFrom(int64_t offset, std::size_t limit) {
    FileBytes result;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = LastSystemError();
            return result;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            result.status = ReadStatus::kTooLarge;
            result.error = std::make_error_code(std::errc::file_too_large);
            return result;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    result.status = ReadStatus::kOk;
    const std::size_t start = offset < 0 ? 0 : static_cast<std::size_t>(offset);
    if (bytes.size() > start) {
        result.size = bytes.size() - start;
        result.bytes = std::make_unique_for_overwrite<uint8_t[]>(result.size);
        std::memcpy(result.bytes.get(), bytes.data() + start, result.size);
    }
    return result;
}

std::error_code WriteStandardOutput(const void* bytes, std::size_t count) {
    // A reader that went away must give EPIPE here, not end the process.
    signal(SIGPIPE, SIG_IGN);
    return WriteAllBytes(STDOUT_FILENO, bytes, count);
}

void UseBinaryStandardStreams() {}

}  // namespace platform
