#pragma once

// The plain forms of the hex text passes, which run on every CPU. The public functions use vector
// forms instead where the CPU has them; tests hold the two against each other.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hex_text::detail {

// Whether DecodeBytes, CountBytes and AppendBytes run vector code on this CPU; the other vector
// passes of the SysEx layer (blank runs in template text) follow the same choice.
bool VectorPathActive();

std::size_t DecodeBytesScalar(std::string_view text, uint8_t* out);
std::size_t CountBytesScalar(std::string_view text);
// Writes "%02X " for each of `count` bytes: 3 * count characters.
void WriteBytesScalar(const uint8_t* bytes, std::size_t count, char* out);

// Reads at most `limit` tokens at `p` into `out`, moves `p` past them and returns how many it
// read. DecodeBytesScalar is this with the limit kMaxTokens.
std::size_t ReadTokens(const char*& p, const char* end, uint8_t* out, std::size_t limit);

}  // namespace hex_text::detail
