#pragma once

// The table of pictures and icons that dialog templates name by id. The program registers its
// images at start-up as plain pixels; backends draw them.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top-down, straight alpha

    bool IsValid() const {
        return width > 0 && height > 0 &&
               rgba.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// Registers the painter of image `id`; it runs once, on first use. A later registration wins.
void RegisterImage(int id, std::function<Bitmap()> painter);
// The image, or none when nothing is registered under `id` or its painter made no valid bitmap.
// Borrowed; lives for the rest of the process.
const Bitmap* FindImage(int id);

}  // namespace platform
