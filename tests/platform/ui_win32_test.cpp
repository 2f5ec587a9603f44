// The Win32 window system's thread timers and waits, which need no window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui_win32.h"

namespace platform {
namespace {

TEST(UiWin32, TimersRunDuringWaitsUntilKilled) {
    Win32Ui ui;
    int fast = 0;
    std::vector<TimerId> seen;
    const TimerId a = ui.SetTimer(10, [&](TimerId id) {
        ++fast;
        seen.push_back(id);
    });
    TimerId b = 0;
    int once = 0;
    b = ui.SetTimer(10, [&](TimerId id) {
        ++once;
        EXPECT_TRUE(ui.KillTimer(id));  // a timer may end itself
    });
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    ui.Wait(300);
    EXPECT_GE(fast, 3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(seen.front(), a);
    EXPECT_TRUE(ui.KillTimer(a));
    EXPECT_FALSE(ui.KillTimer(a));
    const int before = fast;
    ui.Wait(100);
    EXPECT_EQ(fast, before);
}

TEST(UiWin32, AnExceptionOfATimerComesOutOfTheWaitAndNotThroughTheSystem) {
    Win32Ui ui;
    const TimerId id = ui.SetTimer(10, [](TimerId) { throw std::runtime_error("from a timer"); });
    EXPECT_THROW(ui.Wait(300), std::runtime_error);
    EXPECT_TRUE(ui.KillTimer(id));
    ui.Wait(50);  // nothing kept from before
}

}  // namespace
}  // namespace platform
