#pragma once

// Writes a bitmap as a PNG file (8-bit RGBA, uncompressed deflate blocks), for the icon files
// installed beside the program.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/images.h"

// The PNG bytes of `bitmap`; empty for an invalid bitmap.
std::vector<uint8_t> EncodePng(const platform::Bitmap& bitmap);

// `bitmap` with each pixel repeated `factor` times in both directions (factor >= 1).
platform::Bitmap ScaleUp(const platform::Bitmap& bitmap, int factor);
