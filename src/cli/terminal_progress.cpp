#include "cli/terminal_progress.h"

#include <algorithm>

namespace {

// On a line narrower than this the bar is left out, and the counts and name take the line.
constexpr std::size_t kMinRoomForBar = 40;
constexpr std::size_t kMaxBarWidth = 40;
// "..." and at least one character of the name.
constexpr std::size_t kMinNameRoom = 4;

}  // namespace

std::string CTerminalProgress::Line(int32_t done, int32_t total, const std::string& current,
                                    int width) {
    // The last column stays empty: a terminal that wraps at the edge would start a new line.
    const auto room = static_cast<std::size_t>(std::max(width - 1, 0));
    const std::string counts = std::to_string(done) + "/" + std::to_string(total);
    std::string line;
    if (room >= kMinRoomForBar) {
        const std::size_t barWidth = std::min(kMaxBarWidth, (room + 1) / 2);
        const std::size_t filled = total > 0
                                       ? static_cast<std::size_t>(std::clamp(done, 0, total)) *
                                             barWidth / static_cast<std::size_t>(total)
                                       : 0;
        line = "[" + std::string(filled, '#') + std::string(barWidth - filled, ' ') + "] ";
    }
    line += counts;
    if (!current.empty() && line.size() + 1 + kMinNameRoom <= room) {
        const std::size_t nameRoom = room - line.size() - 1;
        // A long name keeps its end, where the file's own name is.
        line += ' ';
        line += current.size() <= nameRoom ? current
                                           : "..." + current.substr(current.size() - nameRoom + 3);
    }
    if (line.size() > room) {
        line.resize(room);
    }
    return line;
}

void CTerminalProgress::Update(int32_t done, int32_t total, const std::string& current,
                               Clock::time_point now) {
    if (done < total && now - lastDrawn_ < kRedrawInterval) {
        return;
    }
    // "\r\x1b[K": back to the line's start and blank it to its end.
    out_ << "\r\x1b[K" << Line(done, total, current, width_);
    out_.flush();
    drawn_ = true;
    lastDrawn_ = now;
}

void CTerminalProgress::Clear() {
    if (drawn_) {
        out_ << "\r\x1b[K";
        out_.flush();
        drawn_ = false;
    }
}
