#pragma once

// Writes a bitmap as a PNG file (8-bit RGBA, uncompressed deflate blocks), for the icon files
// installed beside the program.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/images.h"

// The PNG bytes of `bitmap`; empty for an invalid bitmap.
std::vector<uint8_t> EncodePng(const platform::Bitmap& bitmap);

// `bitmap` drawn `size` pixels square, each pixel taken from the nearest source pixel, so that the
// icon's pixel art stays sharp: repeated when growing, every other one when halving.
platform::Bitmap ScaleToSize(const platform::Bitmap& bitmap, int size);
