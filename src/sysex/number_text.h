#pragma once

// Numbers rendered as hex text in groups of 8, 7 or 4 bits, most significant group first, each
// group written as "%02X " (two upper-case digits and a blank).

#include <cstdint>
#include <string>

// `count` groups of 8 bits. A count of 0 or less gives empty text; groups beyond the value's 32
// bits repeat its sign.
std::string HexBytesText(int32_t value, int32_t count);

// `count` groups of 7 bits, or of 4 bits when `nibbles` is non-zero. Bits above the rendered
// groups are dropped; a negative value renders its two's-complement bits.
std::string HexGroupsText(int32_t value, int32_t count, int32_t nibbles);

// Appending forms of the two renderings, for callers that build longer texts.
void AppendHexBytesText(std::string& out, int32_t value, int32_t count);
void AppendHexGroupsText(std::string& out, int32_t value, int32_t count, int32_t nibbles);
