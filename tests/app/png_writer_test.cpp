/*
 * Checks the PNG encoder against one complete file, and ScaleToSize for growing and shrinking by
 * whole factors. An invalid bitmap must give an empty result.
 */
#include "app/png_writer.h"

#include <gtest/gtest.h>

#include "bank_fixture.h"

namespace {

TEST(EncodePng, WritesOnePixelAsAStoredRgbaImage) {
    const platform::Bitmap pixel{1, 1, {0x11, 0x22, 0x33, 0x80}};
    EXPECT_EQ(EncodePng(pixel),
              bank_fixture::Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 01 00 00 "
                                "00 01 08 06 00 00 00 1F 15 C4 89 00 00 00 10 49 44 41 54 78 01 01 "
                                "05 00 FA FF 00 11 22 33 80 01 95 00 E7 B3 85 D1 71 00 00 00 00 49 "
                                "45 4E 44 AE 42 60 82"));
}

TEST(EncodePng, RefusesAnInvalidBitmap) {
    // A 2 x 2 bitmap needs 16 bytes of RGBA, and 3 are given.
    EXPECT_TRUE(EncodePng(platform::Bitmap{2, 2, {1, 2, 3}}).empty());
}

TEST(ScaleToSize, RepeatsEachPixelGrowingAndSkipsEveryOtherHalving) {
    const platform::Bitmap square{2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 0, 0, 0, 0}};
    const platform::Bitmap grown = ScaleToSize(square, 4);
    EXPECT_EQ(grown.width, 4);
    EXPECT_EQ(grown.height, 4);
    const std::vector<uint8_t> row{1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8};
    // A grown row is 4 pixels of 4 bytes, so the first 32 bytes are two rows, and both must repeat
    // the top source row.
    EXPECT_EQ(std::vector<uint8_t>(grown.rgba.begin(), grown.rgba.begin() + 32), [&] {
        std::vector<uint8_t> both = row;
        both.insert(both.end(), row.begin(), row.end());
        return both;
    }());
    // Going from 2 to 1 keeps the top left pixel as it is, without averaging.
    const platform::Bitmap halved = ScaleToSize(square, 1);
    EXPECT_EQ(halved.rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
}

}  // namespace
