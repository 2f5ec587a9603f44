/*
 * Checks how the progress bar's position behaves at the edges of its range, both when stepping and
 * when the range changes.
 */
#include "platform/progress_bar_model.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ProgressBarModel, StepsToTheUpperBoundThenStartsAgain) {
    ProgressBarModel bar;
    bar.SetRange(0, 3);
    bar.SetStep(1);
    bar.StepIt();
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.position(), 3);
    // The bar rests at 3 when full, and the step after that gives 1, not 0.
    bar.StepIt();
    EXPECT_EQ(bar.position(), 1);
}

TEST(ProgressBarModel, ANewRangeClampsThePosition) {
    ProgressBarModel bar;
    bar.SetRange(0, 128);
    bar.SetPos(64);
    // The position 64 lies outside the new range and is pulled down to 0.
    bar.SetRange(0, 0);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(bar.upper(), 0);
    bar.SetStep(1);
    bar.StepIt();  // an empty range stays at its bound
    EXPECT_EQ(bar.position(), 0);
}

}  // namespace
}  // namespace platform
