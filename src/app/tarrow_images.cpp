/*
 * Paints the banner and the application icon in code, so the program needs no image files. Both
 * painters work on a small RGBA canvas in layers: an opaque gradient first, then sawtooth waves
 * blended over it, then the lettering or the rounded corners. The finished bitmap is moved out of
 * the canvas, and the painters are registered under the resource ids by which dialogs find their
 * images.
 */
#include "app/tarrow_images.h"

#include <algorithm>
#include <array>

#include "app/resource.h"

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

constexpr Rgb kNavy{16, 33, 62};
constexpr Rgb kSteel{31, 78, 121};
constexpr Rgb kWave{120, 214, 230};
constexpr Rgb kWhite{255, 255, 255};

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// A dot of a letter becomes a square of 4 by 4 pixels, so a letter covers 20 by 28.
constexpr int kGlyphScale = 4;
constexpr int kGlyphGap = 4;
constexpr int kTitleLeft = 18;
constexpr int kTitleTop = 14;

using Glyph = std::array<const char*, kGlyphHeight>;
constexpr Glyph kT{"11111", "00100", "00100", "00100", "00100", "00100", "00100"};
constexpr Glyph kA{"01110", "10001", "10001", "11111", "10001", "10001", "10001"};
constexpr Glyph kR{"11110", "10001", "10001", "11110", "10100", "10010", "10001"};
constexpr Glyph kO{"01110", "10001", "10001", "10001", "10001", "10001", "01110"};
constexpr Glyph kW{"10001", "10001", "10001", "10101", "10101", "10101", "01010"};

class Canvas {
  public:
    // The canvas starts fully transparent, with all four channels 0.
    Canvas(int width, int height) {
        bitmap_.width = width;
        bitmap_.height = height;
        bitmap_.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    // Pixels outside the canvas are dropped, so shapes may overlap its edges. The colour is mixed
    // by `alpha`: red 120 at alpha 110 over red 16 gives (16 * 145 + 120 * 110) / 255 = 60.
    void Put(int x, int y, Rgb colour, int alpha = 255) {
        if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height) {
            return;
        }
        uint8_t* pixel = &bitmap_.rgba[(static_cast<std::size_t>(y) * bitmap_.width + x) * 4];
        const auto mix = [alpha](int under, int over) {
            return static_cast<uint8_t>((under * (255 - alpha) + over * alpha) / 255);
        };
        pixel[0] = mix(pixel[0], colour.red);
        pixel[1] = mix(pixel[1], colour.green);
        pixel[2] = mix(pixel[2], colour.blue);
        // Taking the larger alpha keeps an opaque background opaque under a translucent wave.
        pixel[3] = static_cast<uint8_t>(std::max<int>(pixel[3], alpha));
    }
    // A vertical gradient from `top` to `bottom` over rows [y0, y1) and columns [x0, x1).
    void Gradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
        for (int y = y0; y < y1; ++y) {
            // Runs from 0 on the first row to exactly 255 on the last; a single row gets the top
            // colour, which also avoids dividing by zero.
            const int t = y1 - y0 > 1 ? (y - y0) * 255 / (y1 - y0 - 1) : 0;
            const Rgb row{top.red + (bottom.red - top.red) * t / 255,
                          top.green + (bottom.green - top.green) * t / 255,
                          top.blue + (bottom.blue - top.blue) * t / 255};
            for (int x = x0; x < x1; ++x) {
                Put(x, y, row);
            }
        }
    }
    // A sawtooth wave: rising ramps of `period` pixels from `base` up by `amplitude`, each
    // ending in a vertical drop; `thickness` pixels wide.
    void Sawtooth(int x0, int x1, int base, int amplitude, int period, int thickness, Rgb colour,
                  int alpha) {
        int previous = base;
        for (int x = x0; x < x1; ++x) {
            // With base 70, amplitude 22 and period 44, offset 0 gives 70 and offset 43 gives 49;
            // offset 44 falls back to 70.
            const int y = base - (x - x0) % period * amplitude / period;
            const int from = std::min(previous, y);
            const int to = std::max(previous, y);
            // Filling from the previous height to the new one joins the columns, which turns the
            // fall at the end of a ramp into a solid vertical line.
            for (int row = from; row <= to + thickness - 1; ++row) {
                Put(x, row, colour, alpha);
            }
            previous = y;
        }
    }
    // Makes the pixels outside a square with corners of `radius` transparent.
    void RoundCorners(int radius) {
        const int last = bitmap_.width - 1;
        const int bottom = bitmap_.height - 1;
        for (int y = 0; y <= bottom; ++y) {
            for (int x = 0; x <= last; ++x) {
                // The distances count only within a corner and are 0 along the straight edges.
                // With radius 6, pixel (1, 1) has 25 + 25 > 36 and is cleared, while (2, 2) has 16
                // + 16 and stays.
                const int dx = std::max({radius - x, x - (last - radius), 0});
                const int dy = std::max({radius - y, y - (bottom - radius), 0});
                if (dx * dx + dy * dy > radius * radius) {
                    bitmap_.rgba[(static_cast<std::size_t>(y) * bitmap_.width + x) * 4 + 3] = 0;
                }
            }
        }
    }
    // Moves the bitmap out, so the canvas must not be drawn on afterwards.
    platform::Bitmap Take() { return std::move(bitmap_); }

  private:
    platform::Bitmap bitmap_;
};

void DrawGlyph(Canvas& canvas, const Glyph& glyph, int left, int top, Rgb colour) {
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (glyph[row][column] != '1') {
                continue;
            }
            for (int dy = 0; dy < kGlyphScale; ++dy) {
                for (int dx = 0; dx < kGlyphScale; ++dx) {
                    canvas.Put(left + column * kGlyphScale + dx, top + row * kGlyphScale + dy,
                               colour);
                }
            }
        }
    }
}

}  // namespace

platform::Bitmap PaintBanner() {
    Canvas canvas(kBannerWidth, kBannerHeight);
    canvas.Gradient(0, 0, kBannerWidth, kBannerHeight, kNavy, kSteel);
    // The waves go down before the title, so the letters stay unbroken on top of them.
    canvas.Sawtooth(0, kBannerWidth, 70, 22, 44, 2, kWave, 110);
    canvas.Sawtooth(0, kBannerWidth, 62, 14, 22, 1, kWave, 60);
    const Glyph* title[] = {&kT, &kA, &kR, &kR, &kO, &kW};
    int left = kTitleLeft;
    for (const Glyph* glyph : title) {
        DrawGlyph(canvas, *glyph, left + 2, kTitleTop + 2, kNavy);  // shadow
        DrawGlyph(canvas, *glyph, left, kTitleTop, kWhite);
        // Advances 24 pixels: 20 for the letter and 4 for the gap.
        left += kGlyphWidth * kGlyphScale + kGlyphGap;
    }
    return canvas.Take();
}

platform::Bitmap PaintAppIcon() {
    constexpr int kCorner = 6;
    Canvas canvas(kIconSize, kIconSize);
    canvas.Gradient(0, 0, kIconSize, kIconSize, kSteel, kNavy);
    canvas.Sawtooth(4, kIconSize - 4, 23, 14, 12, 3, kWave, 255);
    // This has to come last, because a later opaque Put would make the cleared corners visible
    // again.
    canvas.RoundCorners(kCorner);
    return canvas.Take();
}

// Hands over the painting functions rather than finished bitmaps. An image must be registered
// before a dialog looks it up, as the main dialog does for its icon in its constructor.
void RegisterTarrowImages() {
    platform::RegisterImage(resource::kBitmapBanner, PaintBanner);
    platform::RegisterImage(resource::kIconMain, PaintAppIcon);
}
