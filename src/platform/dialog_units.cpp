/*
 * Converts dialog units to pixels in integer arithmetic, dropping fractions.
 */
#include "platform/dialog_units.h"

namespace platform {

namespace {
constexpr int kSampleLetters = 52;
constexpr int kUnitsPerAverageWidth = 4;
constexpr int kUnitsPerHeight = 8;
}  // namespace

int AverageWidthFromSample(int sampleWidth) {
    // (width / 26 + 1) / 2: the mean over 52 letters, rounded half up.
    return (sampleWidth / (kSampleLetters / 2) + 1) / 2;
}

int DialogUnitsToPixelsX(int units, const FontMetrics& font) {
    return units * font.averageWidth / kUnitsPerAverageWidth;
}

int DialogUnitsToPixelsY(int units, const FontMetrics& font) {
    return units * font.height / kUnitsPerHeight;
}

// Converts both edges and subtracts, so adjoining controls meet. With average width 6, x 3 and
// width 3 give 4 to 9, width 5; converting the width alone would give 4.
PixelRect DialogUnitsToPixels(int x, int y, int width, int height, const FontMetrics& font) {
    const int left = DialogUnitsToPixelsX(x, font);
    const int top = DialogUnitsToPixelsY(y, font);
    return {left, top, DialogUnitsToPixelsX(x + width, font) - left,
            DialogUnitsToPixelsY(y + height, font) - top};
}

}  // namespace platform
