#pragma once

// The hex text passes in AVX2 code, for x86-64 CPUs that have it; callers check Supported() once.

#if defined(__x86_64__)

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hex_text::avx2 {

bool Supported();

std::size_t DecodeBytes(std::string_view text, uint8_t* out);
std::size_t CountBytes(std::string_view text);

// Writes "%02X " for each of `count` bytes: 3 * count characters.
void WriteBytes(const uint8_t* bytes, std::size_t count, char* out);

}  // namespace hex_text::avx2

#endif
