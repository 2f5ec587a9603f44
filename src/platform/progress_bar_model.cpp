/*
 * Keeps the position within the range, whichever of the range, position or step changes it.
 */
#include "platform/progress_bar_model.h"

#include <algorithm>

namespace platform {

void ProgressBarModel::SetRange(int lower, int upper) {
    lower_ = lower;
    // An upper bound below the lower one is raised to it, as std::clamp needs ordered bounds.
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
}

void ProgressBarModel::SetPos(int position) {
    position_ = std::clamp(position, lower_, upper_);
}

void ProgressBarModel::StepIt() {
    // Widened so that a large step cannot overflow int.
    const long long next = static_cast<long long>(position_) + step_;
    const long long span = static_cast<long long>(upper_) - lower_;
    if (next > upper_) {
        // From 95 in 0 to 100, a step of 10 gives 105 and wraps to 5. Landing exactly on 100 stays
        // there, and an empty range stays at its lower bound.
        position_ = span > 0 ? static_cast<int>(lower_ + (next - lower_) % span) : lower_;
    } else if (next < lower_) {
        position_ = lower_;
    } else {
        position_ = static_cast<int>(next);
    }
}

}  // namespace platform
