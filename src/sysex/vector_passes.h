#pragma once

// The passes that run over every message's text and bytes: reading, writing and counting hex
// text, finding blank runs and summing bytes for the checksum. Each has a plain form, which runs
// on every CPU, and a vector form for x86-64 CPUs with AVX2; one switch, made once on first use,
// picks the forms this CPU runs. The two forms of a pass always give the same result; tests hold
// them against each other.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vector_passes {

struct PassForms {
    // Reads the bytes of hex text into `out`, which has room for
    // min(kMaxTokens, (text.size() + 1) / 2) bytes, and returns how many it read. Bytes of `out`
    // past that count may be overwritten.
    std::size_t (*decodeHex)(std::string_view text, uint8_t* out);
    // The number of bytes hex text yields.
    std::size_t (*countHex)(std::string_view text);
    // Writes "%02X " for each of `count` bytes: 3 * count characters.
    void (*writeHex)(const uint8_t* bytes, std::size_t count, char* out);
    // The position of the first two blanks in a row that start at or after `from`, or npos.
    std::size_t (*findDoubleBlank)(std::string_view text, std::size_t from);
    // The sum of `count` bytes as unsigned values.
    uint32_t (*sumBytes)(const uint8_t* bytes, std::size_t count);
};

// The plain forms.
extern const PassForms kPlain;

// The forms this CPU runs: the vector forms where it has AVX2, else kPlain.
const PassForms& Chosen();

// The plain token reader, which the vector reader also takes irregular stretches to: reads at
// most `limit` tokens at `p` into `out`, moves `p` past them and returns how many it read.
std::size_t ReadTokens(const char*& p, const char* end, uint8_t* out, std::size_t limit);

#if defined(__x86_64__)
// The vector forms, to be run only where AvxSupported().
extern const PassForms kAvx2;
bool AvxSupported();
#endif

}  // namespace vector_passes
