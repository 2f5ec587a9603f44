/*
 * Provides the portable loops behind the pass table and picks the table that callers run through.
 * Decoding is a thin wrapper over ReadTokens, which hands back its position so that a caller can
 * go on from there. Counting applies the same token rule and cap without producing bytes, so both
 * agree on a text's length.
 */
#include "sysex/vector_passes.h"

#include <algorithm>

#include "sysex/hex_text.h"

namespace vector_passes {

namespace {

std::size_t DecodeHexPlain(std::string_view text, uint8_t* out) {
    const char* p = text.data();
    return ReadTokens(p, p + text.size(), out, hex_text::kMaxTokens);
}

std::size_t CountHexPlain(std::string_view text) {
    // A token starts at every character that is no separator and follows one or the start.
    std::size_t count = 0;
    // Starts true so that a token at the very first character counts: "4A 7" gives 2.
    bool afterSeparator = true;
    for (const char c : text) {
        const bool separator = hex_text::IsSeparator(c);
        count += afterSeparator && !separator ? 1 : 0;
        afterSeparator = separator;
    }
    return std::min(count, hex_text::kMaxTokens);
}

void WriteHexPlain(const uint8_t* bytes, std::size_t count, char* out) {
    for (std::size_t i = 0; i < count; ++i, out += 3) {
        out[0] = hex_text::kUpperDigits[bytes[i] >> 4];
        out[1] = hex_text::kUpperDigits[bytes[i] & 0x0F];
        out[2] = ' ';
    }
}

std::size_t FindDoubleBlankPlain(std::string_view text, std::size_t from) {
    // Written as i + 1 because size() - 1 would wrap on empty text.
    for (std::size_t i = from; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] == ' ') {
            return i;
        }
    }
    return std::string_view::npos;
}

uint32_t SumBytesPlain(const uint8_t* bytes, std::size_t count) {
    // Wrapping at 32 bits leaves the sum modulo 128 intact.
    uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += bytes[i];
    }
    return sum;
}

}  // namespace

const PassForms kPlain = {DecodeHexPlain, CountHexPlain, WriteHexPlain, FindDoubleBlankPlain,
                          SumBytesPlain};

const PassForms& Chosen() {
#if defined(__x86_64__)
    static const PassForms& chosen = AvxSupported() ? kAvx2 : kPlain;
    return chosen;
#else
    return kPlain;
#endif
}

std::size_t ReadTokens(const char*& next, const char* end, uint8_t* out, std::size_t limit) {
    using hex_text::HexDigit;
    using hex_text::IsSeparator;
    const char* p = next;
    std::size_t count = 0;
    while (count < limit) {
        // The usual token, two digits followed by a separator, is read directly together with
        // that separator.
        if (end - p >= 3) {
            const int high = HexDigit(p[0]);
            const int low = HexDigit(p[1]);
            // A non-digit is -1, so the OR is negative if either character is no digit.
            if ((high | low) >= 0 && IsSeparator(p[2])) {
                out[count++] = static_cast<uint8_t>(high * 16 + low);
                p += 3;
                continue;
            }
        }
        if (p != end && IsSeparator(*p)) {
            while (p != end && IsSeparator(*p)) {
                ++p;
            }
            continue;
        }
        if (p == end) {
            break;
        }
        // Takes tokens of other lengths and one ending the text: "7" gives 07, "123" gives 23.
        const char* const start = p;
        while (p != end && !IsSeparator(*p)) {
            ++p;
        }
        out[count++] =
            hex_text::TokenByte(std::string_view(start, static_cast<std::size_t>(p - start)));
    }
    // After a stop at the limit, a separator may still lie ahead; the next call skips it.
    next = p;
    return count;
}

}  // namespace vector_passes
