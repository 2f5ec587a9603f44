/*
 * Checks the text of a one-line progress bar at several terminal widths and the timing of its
 * redraws on a stream, with the time passed in so that nothing has to wait.
 */
#include "cli/terminal_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(TerminalProgress, TheLineFitsTheTerminalAndKeepsTheEndOfALongName) {
    EXPECT_EQ(CTerminalProgress::Line(5, 10, "a.w2b", 80),
              "[####################                    ] 5/10 a.w2b");
    for (const int width : {1, 5, 8, 20, 31, 40, 41, 79, 200}) {
        const std::string line =
            CTerminalProgress::Line(3, 1000, "folder/" + std::string(300, 'x') + "/end.w2b", width);
        EXPECT_LT(line.size(), static_cast<std::size_t>(std::max(width, 1))) << width;
    }
    // Without room for a bar, the name loses its front: 4 characters for the count, 3 dots and the
    // last 12 of the name make 19, one below the width.
    EXPECT_EQ(CTerminalProgress::Line(1, 2, "long/path/bank.w2b", 20), "1/2 ...ath/bank.w2b");
    EXPECT_EQ(CTerminalProgress::Line(0, 0, "", 41), "[" + std::string(20, ' ') + "] 0/0");
}

TEST(TerminalProgress, RedrawsAtMostEveryFiftyMillisecondsButAlwaysTheEnd) {
    std::ostringstream out;
    CTerminalProgress progress(out, 60);
    const auto start = CTerminalProgress::Clock::now();
    int drawn = 0;
    auto updateAt = [&](int32_t done, int milliseconds) {
        // Growth is measured around Update alone, so anything Clear writes is not counted as a
        // draw.
        const std::size_t before = out.str().size();
        progress.Update(done, 4, "x", start + std::chrono::milliseconds(milliseconds));
        drawn += out.str().size() > before;
    };
    updateAt(0, 0);
    updateAt(1, 10);
    updateAt(2, 49);
    EXPECT_EQ(drawn, 1);
    updateAt(2, 60);
    EXPECT_EQ(drawn, 2);
    progress.Clear();
    updateAt(3, 70);
    EXPECT_EQ(drawn, 2);
    // Only 11 ms after the last draw, but 4 of 4 is the end.
    updateAt(4, 71);
    EXPECT_EQ(drawn, 3);
    EXPECT_NE(out.str().rfind("\r\x1b[K[" + std::string(20, '#')), std::string::npos);
}

}  // namespace
