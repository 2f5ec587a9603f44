#include "cli/terminal_progress.h"

#include <algorithm>

void CTerminalProgress::SetRange(int32_t steps) {
    range_ = std::max(steps, 0);
    position_ = 0;
}

void CTerminalProgress::Show(const std::string& text, int32_t delayMs) {
    text_ = text;
    if (delayMs > 0) {
        position_ = range_;
        Draw();
        out_ << '\n';
        running_ = false;
    } else {
        running_ = true;
        Draw();
    }
    out_.flush();
}

void CTerminalProgress::StepIt() {
    if (!running_) {
        return;
    }
    position_ = std::min(position_ + 1, range_);
    Draw();
    out_.flush();
}

void CTerminalProgress::Close() {
    if (running_) {
        out_ << '\n';
        out_.flush();
        running_ = false;
    }
}

void CTerminalProgress::Draw() {
    const int32_t filled = range_ > 0 ? position_ * kWidth / range_ : 0;
    out_ << '\r' << '[' << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << position_ << '/'
         << range_ << ' ' << text_;
    // Blanks over what a longer earlier text left on the line.
    if (text_.size() < drawnTextSize_) {
        out_ << std::string(drawnTextSize_ - text_.size(), ' ');
    }
    drawnTextSize_ = std::max(drawnTextSize_, text_.size());
}
