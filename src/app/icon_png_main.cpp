// Build tool: writes the application icon, drawn in code, as a PNG file for the desktop.
//   tarrow-icon-png <size> <output.png>   (size: 16 to 256 pixels)

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/png_writer.h"
#include "app/tarrow_images.h"

namespace {

constexpr int kMinIconSize = 16;
constexpr int kMaxIconSize = 256;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tarrow-icon-png <size> <output.png>\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < kMinIconSize || size > kMaxIconSize) {
        std::fprintf(stderr, "tarrow-icon-png: the size must be %d to %d\n", kMinIconSize,
                     kMaxIconSize);
        return 2;
    }
    const std::vector<uint8_t> png = EncodePng(ScaleToSize(PaintAppIcon(), size));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (png.empty() || !out) {
        std::fprintf(stderr, "tarrow-icon-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
