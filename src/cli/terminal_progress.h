#pragma once

// A progress bar on one terminal line: the conversion's progress steps, redrawn in place.

#include <cstdint>
#include <ostream>
#include <string>

class CTerminalProgress {
  public:
    // Draws on `out`, which the caller keeps alive.
    explicit CTerminalProgress(std::ostream& out) : out_(out) {}

    void SetRange(int32_t steps);
    // Starts the bar with `text`; a `delayMs` above 0 means done: the bar is drawn full with
    // `text` and the line ended, without waiting.
    void Show(const std::string& text, int32_t delayMs);
    bool IsRunning() const { return running_; }
    void StepIt();
    // Ends a line left open by a bar that did not finish.
    void Close();

  private:
    static constexpr int32_t kWidth = 40;

    void Draw();

    std::ostream& out_;
    int32_t range_ = 0;
    int32_t position_ = 0;
    std::string text_;
    std::size_t drawnTextSize_ = 0;
    bool running_ = false;
};
