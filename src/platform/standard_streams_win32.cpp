#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include <cstring>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/file_error.h"
#include "platform/standard_streams.h"

namespace platform {

// The standard handles are read and written as they are, byte for byte: the C runtime's text
// mode, which would turn line ends into CR LF and stop at Ctrl-Z, never sees these bytes.
FileBytes ReadStandardInputFrom(int64_t offset, std::size_t limit) {
    FileBytes result;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(input, chunk, sizeof chunk, &got, nullptr)) {
            // The writer of a pipe closing its end is the end of the input.
            if (GetLastError() == ERROR_BROKEN_PIPE) {
                break;
            }
            result.error = LastSystemError();
            return result;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + got > limit) {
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
    return WriteAllBytes(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count);
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
