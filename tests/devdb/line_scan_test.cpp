#include "devdb/line_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineScanTest, FindsTheFirstCrOrLfAtEveryPositionAroundTheChunks) {
    // Every length up to three chunks, with the ending at every place and with none, so each
    // position within and between the sixteen-byte reads and the tail is covered.
    for (std::size_t size = 0; size <= 48; ++size) {
        const std::string plain(size, 'x');
        EXPECT_EQ(LineLength(plain), size) << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (const char ending : {'\r', '\n'}) {
                std::string text = plain;
                text[at] = ending;
                if (at + 1 < size) {
                    text[size - 1] = '\n';
                }
                EXPECT_EQ(LineLength(text), at) << size << " " << at;
            }
        }
    }
}

TEST(LineScanTest, OnlyCrAndLfEndALine) {
    std::string text;
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n') {
            text += static_cast<char>(c);
        }
    }
    EXPECT_EQ(LineLength(text), text.size());
    EXPECT_EQ(LineLength(std::string_view("a\0b\nc", 5)), 3u);
    // Only the view is read: an ending right behind it does not count.
    EXPECT_EQ(LineLength(std::string_view("0123456789abcdefgh\n", 18)), 18u);
}

}  // namespace
