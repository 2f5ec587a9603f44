/*
 * Checks the progress dialog as its callers use it: SetRange first, then Show, then StepIt until
 * IsRunning turns false, and a last Show with a closing text. While the dialog is up its owner is
 * disabled, so much of the checking is that each way of closing enables the owner again, and does
 * so once. Everything runs on the scripted user interface with its own clock, so waits take no
 * real time.
 */
#include "app/progress_dlg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/progress_dlg_template.h"
#include "app/resource.h"
#include "platform/ui_scripted.h"

namespace {

using platform::ScriptedControl;
using platform::ScriptedWindow;

// The user interface must be installed before any dialog is made. The parent window is declared
// last, so it is destroyed before the template and the user interface.
class ProgressDlgTest : public ::testing::Test {
  protected:
    ProgressDlgTest() {
        platform::InstallUi(&ui);
        parentWindow = ui.CreateDialogWindow(parentTemplate, nullptr, nullptr);
        parentWindow->Show(true);
    }
    ~ProgressDlgTest() override { platform::InstallUi(nullptr); }

    ScriptedWindow& Window(CProgressDlg& dialog) {
        return static_cast<ScriptedWindow&>(*dialog.window());
    }
    ScriptedControl& Item(CProgressDlg& dialog, int id) { return *Window(dialog).FindControl(id); }

    platform::ScriptedUi ui;
    platform::DialogTemplate parentTemplate{1, 300, 200, "MS Shell Dlg", 8, "Tarrow", 0, {}};
    // Owner of each dialog under test; tests read its enabled state and its activation count.
    std::unique_ptr<platform::Window> parentWindow;
};

TEST_F(ProgressDlgTest, StartsHiddenWithEmptyTextsAndAnEmptyBar) {
    CProgressDlg dialog(parentWindow.get());
    EXPECT_FALSE(dialog.window()->IsVisible());
    EXPECT_EQ(dialog.window()->GetCaption(), "");
    EXPECT_EQ(Item(dialog, resource::kProgressText).GetText(), "");
    EXPECT_EQ(Item(dialog, resource::kProgressBar).GetUpper(), 0);
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_FALSE(dialog.IsComplete());
}

TEST_F(ProgressDlgTest, RunsThroughAllStepsOfTheConversion) {
    CProgressDlg dialog(parentWindow.get());
    dialog.SetRange(128);
    EXPECT_TRUE(dialog.IsRunning());
    EXPECT_FALSE(dialog.IsComplete());

    dialog.Show("Tarrow", "Converting...", 0);
    // A display time of 0 returns at once and leaves the dialog up, with the owner disabled as
    // under a modal dialog.
    EXPECT_TRUE(dialog.window()->IsVisible());
    EXPECT_FALSE(parentWindow->IsEnabled());
    EXPECT_TRUE(Item(dialog, resource::kProgressBar).IsEnabled());
    EXPECT_TRUE(Item(dialog, platform::kIdCancel).IsEnabled());
    EXPECT_TRUE(Item(dialog, platform::kIdCancel).IsVisible());
    EXPECT_TRUE(dialog.window()->HasSystemMenu());
    EXPECT_EQ(Window(dialog).repaints(), 1);
    EXPECT_EQ(Window(dialog).foregroundCount(), 1);
    // Centred over the owner's 450 x 325 pixels.
    EXPECT_EQ(dialog.window()->GetWindowRect(), (platform::Rect{70, 103, 380, 221}));

    int steps = 0;
    // Steps are counted by the dialog, and the loop ends on the step that reaches the range, so
    // 128 steps are needed and not one more.
    while (dialog.IsRunning()) {
        dialog.StepIt();
        ++steps;
    }
    EXPECT_EQ(steps, 128);
    EXPECT_TRUE(dialog.IsComplete());

    const uint64_t before = ui.Now();
    // A display time above 0 makes Show wait that long, then hide the dialog and give the owner
    // back. As the steps are complete, the bar and the Cancel button are disabled.
    dialog.Show("", "Done!", 300);
    EXPECT_EQ(ui.Now() - before, 300u);
    EXPECT_EQ(dialog.window()->GetCaption(), "Tarrow");  // an empty caption keeps the old one
    EXPECT_EQ(Item(dialog, resource::kProgressText).GetText(), "Done!");
    EXPECT_FALSE(Item(dialog, resource::kProgressBar).IsEnabled());
    EXPECT_FALSE(Item(dialog, platform::kIdCancel).IsEnabled());
    EXPECT_FALSE(dialog.window()->IsVisible());
    EXPECT_TRUE(parentWindow->IsEnabled());
    EXPECT_EQ(static_cast<ScriptedWindow&>(*parentWindow).activations(), 1);
}

TEST_F(ProgressDlgTest, CancelHidesEnablesTheParentAndStopsTheSteps) {
    CProgressDlg dialog(parentWindow.get());
    // What the cancel handler finds when it runs: the window hidden, the parent enabled.
    std::vector<std::pair<bool, bool>> handled;
    // The handler must run after the dialog is hidden and the owner enabled, so it may open
    // windows or give the owner the focus. The pair recorded is therefore {false, true}.
    dialog.SetCancelHandler(
        [&] { handled.emplace_back(dialog.window()->IsVisible(), parentWindow->IsEnabled()); });
    dialog.SetRange(128);
    dialog.Show("Tarrow", "Converting...", 0);
    dialog.StepIt();

    Window(dialog).PressReturn();  // Enter does nothing
    EXPECT_TRUE(dialog.window()->IsVisible());
    EXPECT_TRUE(dialog.IsRunning());
    EXPECT_TRUE(handled.empty());

    EXPECT_TRUE(Window(dialog).Press(platform::kIdCancel));
    EXPECT_FALSE(dialog.window()->IsVisible());
    EXPECT_TRUE(parentWindow->IsEnabled());
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_EQ(static_cast<ScriptedWindow&>(*parentWindow).activations(), 1);
    EXPECT_EQ(handled, (std::vector<std::pair<bool, bool>>{{false, true}}));
    // The handler refers to handled, which is destroyed before dialog; clearing it ends that link.
    dialog.SetCancelHandler({});

    // Disabled by hand, so that a second cancel which wrongly enabled the owner would show.
    parentWindow->Enable(false);
    dialog.OnCancel();  // a second cancel changes nothing visible
    EXPECT_FALSE(dialog.window()->IsVisible());
    EXPECT_FALSE(parentWindow->IsEnabled());
    EXPECT_EQ(static_cast<ScriptedWindow&>(*parentWindow).activations(), 1);
}

TEST_F(ProgressDlgTest, HideAsTheReceiversProgressGivesTheOwnerBackOnce) {
    CProgressDlg dialog(parentWindow.get());
    // The receiver knows the dialog only through this base class, so Hide must do the full work of
    // closing when called through it.
    CReceiverProgress& progress = dialog;
    progress.SetRange(3);
    progress.Show("Tarrow", "Receiving...", 0);
    EXPECT_TRUE(progress.IsVisible());
    EXPECT_FALSE(parentWindow->IsEnabled());

    progress.Hide();
    EXPECT_FALSE(progress.IsVisible());
    EXPECT_FALSE(dialog.window()->IsVisible());
    EXPECT_TRUE(parentWindow->IsEnabled());
    EXPECT_EQ(static_cast<ScriptedWindow&>(*parentWindow).activations(), 1);

    parentWindow->Enable(false);
    progress.Hide();  // hidden already: the owner is left alone
    EXPECT_FALSE(parentWindow->IsEnabled());
    EXPECT_EQ(static_cast<ScriptedWindow&>(*parentWindow).activations(), 1);
}

// A range of 0 means work that cannot be cancelled. Escape must then be ignored too, or the user
// could get past the missing button, so the dialog stays up and the handler is not called.
TEST_F(ProgressDlgTest, WithoutARangeThereIsNoBarNoCancelAndNoCloseBox) {
    CProgressDlg dialog(parentWindow.get());
    int cancels = 0;
    dialog.SetCancelHandler([&] { ++cancels; });
    dialog.SetRange(0);
    dialog.Show("Tarrow", "Please wait", 0);
    EXPECT_FALSE(Item(dialog, resource::kProgressBar).IsVisible());
    EXPECT_FALSE(Item(dialog, platform::kIdCancel).IsVisible());
    EXPECT_FALSE(dialog.window()->HasSystemMenu());
    Window(dialog).PressEscape();  // not cancellable
    EXPECT_TRUE(dialog.window()->IsVisible());
    EXPECT_FALSE(parentWindow->IsEnabled());
    EXPECT_EQ(cancels, 0);
}

// The bar's upper end is limited to 65535, the largest 16-bit value, and the dialog still counts
// as running. A negative range leaves nothing to run.
TEST_F(ProgressDlgTest, RangesBeyondSixteenBitsAreHeldAtTheTop) {
    CProgressDlg dialog(parentWindow.get());
    dialog.SetRange(70000);
    EXPECT_EQ(Item(dialog, resource::kProgressBar).GetUpper(), 65535);
    EXPECT_TRUE(dialog.IsRunning());
    dialog.SetRange(-5);
    EXPECT_FALSE(dialog.IsRunning());
}

TEST(ProgressDialogTemplate, MatchesTheResource) {
    const platform::DialogTemplate& dialog = ProgressDialogTemplate();
    EXPECT_EQ(dialog.id, 148);
    EXPECT_EQ(dialog.width, 207);
    EXPECT_EQ(dialog.height, 73);
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    EXPECT_EQ(dialog.caption, "");
    // Without the visible style the window stays hidden until Show is called.
    EXPECT_EQ(dialog.style & platform::dialog_style::kVisible, 0u);
    EXPECT_NE(dialog.style & platform::dialog_style::kToolWindow, 0u);
    ASSERT_EQ(dialog.controls.size(), 3u);
    const platform::ControlTemplate& bar = dialog.controls[1];
    EXPECT_EQ(bar.id, 1002);
    EXPECT_EQ(bar.kind, platform::ControlKind::kProgressBar);
    EXPECT_EQ((std::vector<int>{bar.x, bar.y, bar.width, bar.height}),
              (std::vector<int>{4, 35, 199, 11}));
    EXPECT_EQ(dialog.controls[0].id, 1039);
    EXPECT_EQ(dialog.controls[0].text, "Static");
    EXPECT_EQ(dialog.controls[2].id, 2);
    EXPECT_EQ(dialog.controls[2].text, "Cancel");
    EXPECT_EQ((std::vector<int>{dialog.controls[2].x, dialog.controls[2].y,
                                dialog.controls[2].width, dialog.controls[2].height}),
              (std::vector<int>{78, 53, 50, 14}));
}

}  // namespace
