/*
 * Checks the conversion of dialog units to pixels, and the average letter width it depends on,
 * against values worked out by hand.
 */
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

TEST(DialogUnits, ScaleWithTheFontsAverageWidthAndHeight) {
    const FontMetrics font{6, 13};
    // A horizontal unit is a quarter of the width and a vertical one an eighth of the height, with
    // fractions cut off: 237 * 6 / 4 = 355.5 gives 355.
    const PixelRect banner = DialogUnitsToPixels(0, 0, 237, 49, font);
    EXPECT_EQ(banner.width, 355);
    EXPECT_EQ(banner.height, 79);
    const PixelRect edit = DialogUnitsToPixels(8, 74, 206, 12, font);
    EXPECT_EQ(edit.x, 12);
    EXPECT_EQ(edit.y, 120);
    EXPECT_EQ(edit.width, 309);
    EXPECT_EQ(edit.height, 19);

    const FontMetrics larger{8, 16};
    EXPECT_EQ(DialogUnitsToPixelsX(237, larger), 474);
    EXPECT_EQ(DialogUnitsToPixelsY(154, larger), 308);
}

TEST(DialogUnits, AverageWidthIsTheRoundedMeanOfTheSampleLetters) {
    EXPECT_EQ(std::strlen(kAverageWidthSample), 52u);
    EXPECT_EQ(AverageWidthFromSample(312), 6);  // exactly 6.0
    EXPECT_EQ(AverageWidthFromSample(286), 6);  // 5.5 rounds up
    // 285 / 52 is about 5.48.
    EXPECT_EQ(AverageWidthFromSample(285), 5);
}

}  // namespace
}  // namespace platform
