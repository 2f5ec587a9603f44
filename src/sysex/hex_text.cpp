/*
 * Passes whole-text conversions to the chosen vector_passes form and formats single bytes itself.
 */
#include "sysex/hex_text.h"

#include "sysex/vector_passes.h"

namespace hex_text {

std::size_t DecodeBytes(std::string_view text, uint8_t* out) {
    return vector_passes::Chosen().decodeHex(text, out);
}

std::size_t CountBytes(std::string_view text) {
    return vector_passes::Chosen().countHex(text);
}

void AppendBytes(std::string& out, const uint8_t* bytes, std::size_t count) {
    // Without this return, pop_back would remove a character that was in out before.
    if (count == 0) {
        return;
    }
    const std::size_t start = out.size();
    // Two bytes take 6 characters, "F0 43 " with its last blank, which pop_back then drops.
    out.resize(start + count * 3);
    vector_passes::Chosen().writeHex(bytes, count, out.data() + start);
    out.pop_back();
}

void AppendByteAndBlank(std::string& out, uint8_t byte) {
    const char text[3] = {kUpperDigits[byte >> 4], kUpperDigits[byte & 0x0F], ' '};
    out.append(text, 3);
}

}  // namespace hex_text
