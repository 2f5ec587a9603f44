/*
 * Exercises the scripted user interface, which lets dialogs run without a screen or a user. A test
 * queues a callback for a modal run or an answer for a file dialog, and the code under test then
 * consumes it. Timers follow a virtual clock that moves when the test waits or advances it. The
 * remaining tests cover the filter text of file dialogs and its conversion for two kinds of
 * chooser.
 */
#include "platform/ui_scripted.h"

#include <gtest/gtest.h>

#include "platform/dialog.h"

namespace platform {
namespace {

// Positions and sizes are in dialog units, not pixels. The OK button is the default one, which is
// what Return presses.
DialogTemplate SmallTemplate() {
    DialogTemplate dialog;
    dialog.id = 7;
    dialog.width = 100;
    dialog.height = 40;
    dialog.caption = "Small";
    dialog.style = dialog_style::kCaption | dialog_style::kSystemMenu;
    dialog.controls = {
        {.id = 10, .kind = ControlKind::kEdit, .x = 4, .y = 4, .width = 60, .height = 12},
        {.id = 11,
         .kind = ControlKind::kPushButton,
         .text = "Go",
         .x = 70,
         .y = 4,
         .width = 26,
         .height = 14},
        {.id = kIdOk,
         .kind = ControlKind::kDefaultPushButton,
         .text = "OK",
         .x = 70,
         .y = 22,
         .width = 26,
         .height = 14},
    };
    return dialog;
}

class CountingDialog : public Dialog {
  public:
    explicit CountingDialog(const DialogTemplate& dialog) : Dialog(dialog, nullptr) {}
    int goPresses = 0;
    int inits = 0;

  protected:
    bool OnInitDialog() override {
        ++inits;
        // The script later reads this text, which shows that initialization ran before the script
        // got the window.
        GetDlgItem(10)->SetText("ready");
        return true;
    }
    void OnButton(int id) override {
        if (id == 11) {
            ++goPresses;
        }
    }
};

TEST(ScriptedUi, ModalDialogRunsItsScriptAndAnswersTheEndingCommand) {
    ScriptedUi ui;
    InstallUi(&ui);
    const DialogTemplate dialog = SmallTemplate();
    CountingDialog counting(dialog);
    std::string seenText;
    // The callback is stored here and runs inside DoModal below, so the locals it captures by
    // reference must still exist then.
    ui.OnModal([&](ScriptedWindow& window) {
        seenText = window.FindControl(10)->GetText();
        EXPECT_TRUE(window.Press(11));
        window.FindControl(11)->Enable(false);
        EXPECT_FALSE(window.Press(11));  // a disabled button does nothing
        window.PressReturn();            // the default button
    });
    EXPECT_EQ(counting.DoModal(), kIdOk);
    EXPECT_EQ(seenText, "ready");
    EXPECT_EQ(counting.goPresses, 1);
    EXPECT_EQ(counting.window(), nullptr);  // destroyed after the run
    EXPECT_EQ(ui.createdTemplates(), std::vector<int>{7});

    EXPECT_EQ(counting.DoModal(), kIdCancel);  // no script: closed
    // The local ui is installed by its address, so it has to be taken out before it is destroyed
    // at the end of the test.
    InstallUi(nullptr);
}

TEST(ScriptedUi, ControlsArePlacedInPixelsOfTheDialogFont) {
    ScriptedUi ui;
    const DialogTemplate dialog = SmallTemplate();
    const std::unique_ptr<Window> window = ui.CreateDialogWindow(dialog, nullptr, nullptr);
    // A horizontal unit is 1.5 pixels here: the left edge 70 gives 105 and the right edge 70 + 26
    // = 96 gives 144. Vertically, the edges 4 and 18 give 6 and 29.
    EXPECT_EQ(window->GetControl(11)->GetRect(), (Rect{105, 6, 144, 29}));
    EXPECT_EQ(window->GetWindowRect().width(), 150);
    EXPECT_EQ(window->GetControl(99), nullptr);
    EXPECT_EQ(window->GetControl(kNoControlId), nullptr);
}

TEST(ScriptedUi, TimersFireOnTheVirtualClockDuringWaits) {
    ScriptedUi ui;
    std::vector<uint64_t> fired;
    TimerId id = ui.SetTimer(100, [&](TimerId) { fired.push_back(ui.Now()); });
    EXPECT_NE(id, 0u);
    ui.Wait(250);
    // The third firing would be due at 300, after the wait has ended. The clock still moves on to
    // the full 250.
    EXPECT_EQ(fired, (std::vector<uint64_t>{100, 200}));
    EXPECT_EQ(ui.Now(), 250u);
    EXPECT_TRUE(ui.KillTimer(id));
    EXPECT_FALSE(ui.KillTimer(id));
    ui.Wait(1000);
    EXPECT_EQ(fired.size(), 2u);

    // The clock stands at 250 + 1000 = 1250, so this timer fires at 1260. It kills itself from
    // within its own callback, and without that it would fire again every 10 ms up to 1350.
    ui.SetTimer(10, [&](TimerId self) {
        fired.push_back(ui.Now());
        ui.KillTimer(self);
    });
    ui.Advance(100);
    EXPECT_EQ(fired.back(), 1260u);
    EXPECT_EQ(ui.runningTimers(), 0u);
}

TEST(ScriptedUi, FileDialogsAnswerFromTheScriptAndCancelWithout) {
    ScriptedUi ui;
    FileDialogRequest request{"Pick", "Plugin Bulk Files (*.w2b)|*.w2b||", "ans", "", true, true};
    // Save and open dialogs draw on the same queue in order. The first answer gains the default
    // extension "ans", the second is a cancel, and the third call finds the queue empty, which
    // also cancels.
    ui.QueueFileAnswer(std::string("/data/out"));
    ui.QueueFileAnswer(std::nullopt);
    EXPECT_EQ(ui.SaveFileDialog(nullptr, request), "/data/out.ans");
    EXPECT_EQ(ui.OpenFileDialog(nullptr, request), std::nullopt);
    EXPECT_EQ(ui.OpenFileDialog(nullptr, request), std::nullopt);
    ASSERT_EQ(ui.fileDialogs().size(), 3u);
    EXPECT_TRUE(ui.fileDialogs()[0].save);
    EXPECT_EQ(ui.fileDialogs()[1].request.title, "Pick");
}

TEST(FileFilter, SplitsPairsAndStopsAtTheDoubleBar) {
    // Descriptions and patterns alternate between single bars, and whatever follows the double bar
    // is dropped.
    const std::vector<FileFilter> filters =
        ParseFileFilter("Plugin Bulk Files (*.w2b)|*.w2b|All (*.*)|*.*||ignored|x");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Plugin Bulk Files (*.w2b)");
    EXPECT_EQ(filters[0].patterns, "*.w2b");
    EXPECT_EQ(filters[1].patterns, "*.*");
    // The dot in the folder name does not count as an extension, so one is added. A name that
    // already has its own keeps it.
    EXPECT_EQ(WithDefaultExtension("/a.b/name", "ans"), "/a.b/name.ans");
    EXPECT_EQ(WithDefaultExtension("/a/name.w2b", "ans"), "/a/name.w2b");
}

TEST(FileFilter, ChoosersGetEachPatternOnceAndAllFilesLast) {
    EXPECT_EQ(ChooserFilter("Plugin Bulk Files (*.w2b)|*.w2b||"),
              "Plugin Bulk Files\t*.w2b\nAll Files\t*");
    // Several patterns become one brace group with commas. A pattern repeated in the description
    // is removed, as above, but "(odd)" stays.
    EXPECT_EQ(ChooserFilter("Banks|*.w2b;*.W2B|(odd)|*.x||"),
              "Banks\t{*.w2b,*.W2B}\n(odd)\t*.x\nAll Files\t*");
    EXPECT_EQ(ChooserFilter(""), "All Files\t*");
}

TEST(FileFilter, CommonFileDialogsGetNulSeparatedPairsAndAllFilesLast) {
    using namespace std::string_literals;
    // The s suffix keeps the inner nulls, where a plain literal would end at the first. The last
    // null together with the string's own terminator makes the double null that ends such a list
    // on Windows.
    EXPECT_EQ(FileDialogFilter("Plugin Bulk Files (*.w2b)|*.w2b||"),
              "Plugin Bulk Files (*.w2b)\0*.w2b\0All Files (*.*)\0*.*\0"s);
    EXPECT_EQ(FileDialogFilter("Banks|*.w2b;*.W2B|Odd|*.x||"),
              "Banks\0*.w2b;*.W2B\0Odd\0*.x\0All Files (*.*)\0*.*\0"s);
    EXPECT_EQ(FileDialogFilter(""), "All Files (*.*)\0*.*\0"s);
}

}  // namespace
}  // namespace platform
