// Hex text of any bytes: the vector and scalar passes agree on it, reading never leaves the
// buffer, and what it yields reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sysex/byte_buffer.h"
#include "sysex/hex_text.h"
#include "sysex/vector_passes.h"

namespace {

// Both writers give the same text for `count` bytes.
void CheckWriters(const uint8_t* bytes, std::size_t count) {
    std::string written;
    hex_text::AppendBytes(written, bytes, count);
    std::string expected(3 * count, '?');
    vector_passes::kPlain.writeHex(bytes, count, expected.data());
    if (count > 0) {
        expected.pop_back();
    }
    if (written != expected) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t room = std::min(hex_text::kMaxTokens, (size + 1) / 2);
    std::vector<uint8_t> fast(room);
    std::vector<uint8_t> scalar(room);
    const std::size_t count = hex_text::DecodeBytes(text, fast.data());
    if (count != vector_passes::kPlain.decodeHex(text, scalar.data()) ||
        !std::equal(fast.begin(), fast.begin() + static_cast<std::ptrdiff_t>(count),
                    scalar.begin()) ||
        hex_text::CountBytes(text) != count || vector_passes::kPlain.countHex(text) != count) {
        abort();
    }
    CheckWriters(fast.data(), count);
    CheckWriters(data, size);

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
