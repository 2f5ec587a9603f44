#include "platform/standard_streams.h"

#include <cstring>
#include <vector>

#include "platform/descriptor_io.h"

namespace platform {

// The standard input is read as it is, byte for byte: on Windows the C runtime's text mode,
// which would turn line ends into CR LF and stop at Ctrl-Z, never sees these bytes.
FileBytes ReadStandardInputFrom(int64_t offset, std::size_t limit) {
    FileBytes result;
    const FileHandle input = StandardInputHandle();
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        std::size_t got = 0;
        result.error = ReadSomeBytes(input, chunk, sizeof chunk, got);
        if (result.error) {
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

}  // namespace platform
