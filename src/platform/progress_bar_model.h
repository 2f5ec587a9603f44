#pragma once

// The numbers behind a progress bar, shared by every backend so that all step alike.

namespace platform {

class ProgressBarModel {
  public:
    // A new range clamps the position into it.
    void SetRange(int lower, int upper);
    void SetPos(int position);
    void SetStep(int step) { step_ = step; }
    // Advances by the step; past the upper bound the position starts again from the lower one.
    void StepIt();

    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int position() const { return position_; }
    int step() const { return step_; }

  private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int step_ = 10;
};

}  // namespace platform
