/*
 * Serialises RGBA bitmaps into BMP and ICO bytes, appended low byte first to one growing vector.
 * Both encoders check their input before they write and answer an empty vector when it is
 * unusable. They share the row-size arithmetic and the info header. The BMP path blends alpha away
 * into 24-bit rows; the ICO path writes a directory whose offsets are computed ahead of the image
 * data, so they must match what PutIconImage appends afterwards.
 */
#include "app/bmp_writer.h"

#include <cstddef>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kIconDirSize = 6;
constexpr uint32_t kIconEntrySize = 16;
constexpr int kMaxIconSize = 256;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kTrueColourBits = 24;
constexpr uint16_t kAlphaColourBits = 32;
constexpr uint8_t kWhite = 255;

// Bits above the lowest 16 are dropped; 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Rows are stored bottom-up, each padded to a multiple of four bytes.
uint32_t RowBytes(int width, int bitsPerPixel) {
    // Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, so 12 bytes.
    return ((static_cast<uint32_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// The BITMAPINFOHEADER; `rows` is twice the height for an icon image (colour and mask).
void PutInfoHeader(std::vector<uint8_t>& out, int width, int rows, uint16_t bits,
                   uint32_t imageSize) {
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(rows));
    Put16(out, 1);  // planes
    Put16(out, bits);
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 0);  // resolution, unspecified
    Put32(out, 0);
    Put32(out, 0);  // colours used and important: all
    Put32(out, 0);
}

const uint8_t* PixelAt(const platform::Bitmap& bitmap, int x, int y) {
    // Row 0 is the top row and rows are packed without padding. Widening to size_t before the
    // multiplication keeps a large index from overflowing int.
    return &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
}

uint8_t OverWhite(uint8_t value, uint8_t alpha) {
    // The division truncates: value 100 at alpha 128 gives (12800 + 32385) / 255 = 177. Alpha 0
    // gives white and alpha 255 keeps the value.
    return static_cast<uint8_t>((value * alpha + kWhite * (255 - alpha)) / 255);
}

uint32_t IconImageSize(const platform::Bitmap& image) {
    // Must equal the byte count PutIconImage appends, or the directory offsets go wrong. A
    // 16-pixel square takes 40 + 64 * 16 + 4 * 16 = 1128 bytes.
    return kInfoHeaderSize + RowBytes(image.width, kAlphaColourBits) * image.height +
           RowBytes(image.width, 1) * image.height;
}

// One icon image: header, colours with alpha, and an all-clear mask (the alpha decides).
void PutIconImage(std::vector<uint8_t>& out, const platform::Bitmap& image) {
    const uint32_t colourRows = RowBytes(image.width, kAlphaColourBits) * image.height;
    const uint32_t maskRows = RowBytes(image.width, 1) * image.height;
    PutInfoHeader(out, image.width, image.height * 2, kAlphaColourBits, colourRows + maskRows);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = PixelAt(image, x, y);
            // The format wants blue first. At 32 bits per pixel a row is already a multiple of
            // four bytes, so no padding follows.
            out.insert(out.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    out.insert(out.end(), maskRows, 0);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const platform::Bitmap& bitmap) {
    if (!bitmap.IsValid()) {
        return {};
    }
    const uint32_t rowBytes = RowBytes(bitmap.width, kTrueColourBits);
    const uint32_t imageSize = rowBytes * bitmap.height;
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kFileHeaderSize + kInfoHeaderSize + imageSize);
    Put32(out, 0);  // reserved
    Put32(out, kFileHeaderSize + kInfoHeaderSize);
    PutInfoHeader(out, bitmap.width, bitmap.height, kTrueColourBits, imageSize);
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t* pixel = PixelAt(bitmap, x, y);
            out.push_back(OverWhite(pixel[2], pixel[3]));
            out.push_back(OverWhite(pixel[1], pixel[3]));
            out.push_back(OverWhite(pixel[0], pixel[3]));
        }
        // Pads the row with zeros: a width of 3 has written 9 bytes and gains 3 to reach 12.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

std::vector<uint8_t> EncodeIco(const std::vector<platform::Bitmap>& images) {
    if (images.empty()) {
        return {};
    }
    for (const platform::Bitmap& image : images) {
        if (!image.IsValid() || image.width != image.height || image.width > kMaxIconSize) {
            return {};
        }
    }
    std::vector<uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, kIconType);
    Put16(out, static_cast<uint32_t>(images.size()));
    // The first image follows the directory directly: with two images it starts at 6 + 2 * 16 =
    // 38.
    uint32_t offset = kIconDirSize + kIconEntrySize * static_cast<uint32_t>(images.size());
    for (const platform::Bitmap& image : images) {
        // The size fields are one byte wide, and the format writes 256 as 0.
        const uint8_t side = static_cast<uint8_t>(image.width == kMaxIconSize ? 0 : image.width);
        out.insert(out.end(), {side, side, 0, 0});  // width, height, no palette, reserved
        Put16(out, 1);                              // planes
        Put16(out, kAlphaColourBits);
        Put32(out, IconImageSize(image));
        Put32(out, offset);
        offset += IconImageSize(image);
    }
    for (const platform::Bitmap& image : images) {
        PutIconImage(out, image);
    }
    return out;
}
