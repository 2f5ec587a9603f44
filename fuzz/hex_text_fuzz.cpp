// Hex text of any bytes: reading it never leaves the buffer, and what it yields reads back the
// same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sysex/byte_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CByteBuffer buffer(text);
    if (buffer.length() > 0) {
        const CByteBuffer again(buffer.ToHexText());
        if (again.length() != buffer.length() ||
            !std::equal(buffer.data(), buffer.data() + buffer.length(), again.data())) {
            abort();
        }
    }
    return 0;
}
