#pragma once

// Dialog units to pixels. A horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height, so a layout scales with its font.

#include <string>

namespace platform {

struct FontMetrics {
    int averageWidth = 0;  // pixels
    int height = 0;        // pixels, ascent plus descent
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The letters whose mean width is the font's average character width.
inline constexpr char kAverageWidthSample[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The average width from the pixel width of kAverageWidthSample, rounded to the nearest pixel.
int AverageWidthFromSample(int sampleWidth);

int DialogUnitsToPixelsX(int units, const FontMetrics& font);
int DialogUnitsToPixelsY(int units, const FontMetrics& font);
PixelRect DialogUnitsToPixels(int x, int y, int width, int height, const FontMetrics& font);

}  // namespace platform
