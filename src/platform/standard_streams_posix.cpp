#include <signal.h>
#include <unistd.h>

#include "platform/descriptor_io.h"
#include "platform/standard_streams.h"

namespace platform {

std::error_code WriteStandardOutput(const void* bytes, std::size_t count) {
    // A reader that went away must give EPIPE here, not end the process.
    signal(SIGPIPE, SIG_IGN);
    return WriteAllBytes(STDOUT_FILENO, bytes, count);
}

void UseBinaryStandardStreams() {}

}  // namespace platform
