#pragma once

// Writes bitmaps in the Windows formats the resource compiler takes: a BMP file for a picture and
// an ICO file holding one icon in several sizes.

#include <cstdint>
#include <vector>

#include "platform/images.h"

// A 24-bit BMP file of `bitmap`, laid over white where it is transparent; empty for an invalid
// bitmap.
std::vector<uint8_t> EncodeBmp(const platform::Bitmap& bitmap);

// An ICO file with one 32-bit image with alpha for each of `images`, in their order; empty when
// there are none, one is invalid or not square, or one is larger than 256 pixels.
std::vector<uint8_t> EncodeIco(const std::vector<platform::Bitmap>& images);
