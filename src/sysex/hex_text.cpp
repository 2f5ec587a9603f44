#include "sysex/hex_text.h"

#include <algorithm>
#include <cstring>

#include "sysex/hex_text_avx2.h"
#include "sysex/hex_text_detail.h"

namespace hex_text {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// "00 " to "FF ": the text of every byte with its following blank.
struct ByteTexts {
    std::array<std::array<char, 3>, 256> text{};
    constexpr ByteTexts() {
        for (int b = 0; b < 256; ++b) {
            text[b] = {kDigits[b >> 4], kDigits[b & 0x0F], ' '};
        }
    }
};

constexpr ByteTexts kByteTexts;

// The forms of the passes this CPU runs, chosen on first use.
struct Passes {
    bool vector = false;
    std::size_t (*decode)(std::string_view, uint8_t*) = detail::DecodeBytesScalar;
    std::size_t (*count)(std::string_view) = detail::CountBytesScalar;
    void (*write)(const uint8_t*, std::size_t, char*) = detail::WriteBytesScalar;
};

const Passes& ChosenPasses() {
    static const Passes passes = [] {
        Passes chosen;
#if defined(__x86_64__)
        if (avx2::Supported()) {
            chosen = {true, avx2::DecodeBytes, avx2::CountBytes, avx2::WriteBytes};
        }
#endif
        return chosen;
    }();
    return passes;
}

}  // namespace

uint8_t TokenByte(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    if (i + 2 < token.size() && token[i] == '0' && (token[i + 1] | 0x20) == 'x' &&
        HexDigit(token[i + 2]) >= 0) {
        i += 2;
    }
    // Only the low eight bits matter, so the value may wrap freely.
    uint32_t value = 0;
    for (int digit; i < token.size() && (digit = HexDigit(token[i])) >= 0; ++i) {
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<uint8_t>(negative ? 0u - value : value);
}

std::size_t DecodeBytes(std::string_view text, uint8_t* out) {
    return ChosenPasses().decode(text, out);
}

std::size_t CountBytes(std::string_view text) {
    return ChosenPasses().count(text);
}

void AppendBytes(std::string& out, const uint8_t* bytes, std::size_t count) {
    if (count == 0) {
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + count * 3);
    ChosenPasses().write(bytes, count, out.data() + start);
    out.pop_back();
}

void AppendByteAndBlank(std::string& out, uint8_t byte) {
    out.append(kByteTexts.text[byte].data(), 3);
}

namespace detail {

bool VectorPathActive() {
    return ChosenPasses().vector;
}

std::size_t DecodeBytesScalar(std::string_view text, uint8_t* out) {
    const char* p = text.data();
    return ReadTokens(p, p + text.size(), out, kMaxTokens);
}

std::size_t CountBytesScalar(std::string_view text) {
    // A token starts at every character that is no separator and follows one or the start.
    std::size_t count = 0;
    bool afterSeparator = true;
    for (const char c : text) {
        const bool separator = IsSeparator(c);
        count += afterSeparator && !separator ? 1 : 0;
        afterSeparator = separator;
    }
    return std::min(count, kMaxTokens);
}

void WriteBytesScalar(const uint8_t* bytes, std::size_t count, char* out) {
    for (std::size_t i = 0; i < count; ++i, out += 3) {
        std::memcpy(out, kByteTexts.text[bytes[i]].data(), 3);
    }
}

std::size_t ReadTokens(const char*& next, const char* end, uint8_t* out, std::size_t limit) {
    const char* p = next;
    std::size_t count = 0;
    while (count < limit) {
        // The usual token, two digits followed by a separator, is read directly together with
        // that separator.
        if (end - p >= 3) {
            const int high = HexDigit(p[0]);
            const int low = HexDigit(p[1]);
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
        const char* const start = p;
        while (p != end && !IsSeparator(*p)) {
            ++p;
        }
        out[count++] = TokenByte(std::string_view(start, static_cast<std::size_t>(p - start)));
    }
    next = p;
    return count;
}

}  // namespace detail

}  // namespace hex_text
