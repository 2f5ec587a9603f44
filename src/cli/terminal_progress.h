#pragma once

// One progress bar for a whole run on one terminal line: files done of total and the name of the
// file at hand, fitted to the terminal's width and redrawn at most about 20 times a second.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

class CTerminalProgress {
  public:
    using Clock = std::chrono::steady_clock;

    // Draws on `out`, which the caller keeps alive, in lines of `width` columns.
    CTerminalProgress(std::ostream& out, int width) : out_(out), width_(width) {}

    // Shows `done` of `total` files with `current` at hand; drawn only when the last drawing (even
    // one cleared since) is long enough ago, or when the run is complete.
    void Update(int32_t done, int32_t total, const std::string& current, Clock::time_point now);
    // Blanks the bar's line so that other lines can be written.
    void Clear();

    // The bar's line as drawn (without the carriage return): for tests.
    static std::string Line(int32_t done, int32_t total, const std::string& current, int width);

  private:
    static constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(50);

    std::ostream& out_;
    int width_;
    bool drawn_ = false;
    Clock::time_point lastDrawn_{};
};
