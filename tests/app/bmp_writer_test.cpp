/*
 * Checks the BMP and ICO encoders byte by byte, using bitmaps small or plain enough for the files
 * to be worked out by hand. Slice cuts one header, directory entry or run of pixels out of the
 * result, so a failure shows which part differs. Input that cannot be encoded must give an empty
 * vector.
 */
#include "app/bmp_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Red, then green at half opacity.
platform::Bitmap TwoPixels() {
    return {2, 1, {255, 0, 0, 255, 0, 255, 0, 128}};
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

TEST(BmpWriter, WritesBottomUpBgrRowsPaddedToFourBytesOverWhite) {
    const Bytes bmp = EncodeBmp(TwoPixels());
    // A row is 2 pixels of 3 bytes, 6 in all, padded to 8.
    ASSERT_EQ(bmp.size(), 14u + 40u + 8u);
    EXPECT_EQ(Slice(bmp, 0, 14), (Bytes{'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}));
    EXPECT_EQ(Slice(bmp, 14, 16), (Bytes{40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0}));
    // Green at alpha 128 over white leaves 255 - 128 = 127 in blue and red, hence 127, 255, 127.
    EXPECT_EQ(Slice(bmp, 54, 8), (Bytes{0, 0, 255, 127, 255, 127, 0, 0}));
}

TEST(BmpWriter, IconsListEverySizeAndPointAtTheirImages) {
    const platform::Bitmap small{1, 1, {1, 2, 3, 4}};
    const platform::Bitmap big{256, 256, Bytes(256 * 256 * 4, 9)};
    const Bytes ico = EncodeIco({small, big});
    const uint32_t smallSize = 40 + 4 + 4;  // header, one pixel, one mask row
    // The mask has one bit a pixel, so a row of 256 takes 32 bytes.
    const uint32_t bigSize = 40 + 256 * 256 * 4 + 32 * 256;
    ASSERT_EQ(ico.size(), 6u + 2 * 16u + smallSize + bigSize);
    EXPECT_EQ(Slice(ico, 0, 6), (Bytes{0, 0, 1, 0, 2, 0}));
    // The first image starts after the 6-byte header and two 16-byte entries, at 38.
    EXPECT_EQ(Slice(ico, 6, 16), (Bytes{1, 1, 0, 0, 1, 0, 32, 0, static_cast<uint8_t>(smallSize), 0,
                                        0, 0, 38, 0, 0, 0}));
    const uint32_t bigOffset = 38 + smallSize;
    // A side of 256 does not fit in a byte and is written as 0.
    EXPECT_EQ(Slice(ico, 22, 16),
              (Bytes{0, 0, 0, 0, 1, 0, 32, 0, static_cast<uint8_t>(bigSize),
                     static_cast<uint8_t>(bigSize >> 8), static_cast<uint8_t>(bigSize >> 16), 0,
                     static_cast<uint8_t>(bigOffset), 0, 0, 0}));
    // The image header counts colour and mask rows; the pixel is BGRA.
    EXPECT_EQ(Slice(ico, 38 + 8, 4), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(Slice(ico, 38 + 40, 8), (Bytes{3, 2, 1, 4, 0, 0, 0, 0}));
}

TEST(BmpWriter, RefusesWhatNoIconFileCanHold) {
    EXPECT_TRUE(EncodeBmp({}).empty());
    EXPECT_TRUE(EncodeIco({}).empty());
    // An icon must be square, and no side may exceed 256.
    EXPECT_TRUE(EncodeIco({platform::Bitmap{2, 1, Bytes(8, 0)}}).empty());
    EXPECT_TRUE(EncodeIco({platform::Bitmap{257, 257, Bytes(257 * 257 * 4, 0)}}).empty());
}

}  // namespace
