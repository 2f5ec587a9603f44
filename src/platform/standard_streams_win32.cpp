/*
 * Sends a whole buffer to the Win32 handle of standard output through WriteAllBytes, and puts the
 * three C streams into binary mode.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/descriptor_io.h"
#include "platform/standard_streams.h"

namespace platform {

std::error_code WriteStandardOutput(const void* bytes, std::size_t count) {
    return WriteAllBytes(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count);
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
