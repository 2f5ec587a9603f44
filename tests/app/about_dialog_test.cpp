/*
 * Compares the templates of the About box and the main dialog, control by control, with tables of
 * literal values, then opens the About box against a scripted UI and shell and works its links.
 * The template tests need no UI installed: they read the templates as plain data through one
 * shared helper. The last test installs its two fakes before it creates the app, registers what a
 * user would do, and then shows the box. It checks what was recorded only after the box has
 * closed, and removes both fakes at the end.
 */
#include "app/about_dialog.h"

#include <gtest/gtest.h>

#include "app/about_dialog_template.h"
#include "app/resource.h"
#include "app/tarrow_app.h"
#include "app/tarrow_dlg_template.h"
#include "platform/shell_scripted.h"
#include "platform/ui_scripted.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// id, kind, text, x, y, width, height of every control, in order.
struct Expected {
    // Several controls share the id -1, so rows are matched by position and not looked up by id.
    int id;
    ControlKind kind;
    std::string text;
    int x, y, width, height;
};

// The size check comes first because the loop indexes both lists up to the expected length.
// ASSERT_EQ leaves only this helper, which has to return void for it; the calling test goes on.
void ExpectControls(const platform::DialogTemplate& dialog, const std::vector<Expected>& expected) {
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlTemplate& c = dialog.controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.id, e.id) << i;
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.text, e.text) << i;
        // One vector for the rectangle prints all four numbers on a mismatch. The extra
        // parentheses keep the macro from splitting its arguments at the commas within the braces.
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.width, c.height}),
                  (std::vector<int>{e.x, e.y, e.width, e.height}))
            << i;
    }
}

TEST(DialogTemplates, AboutBoxMatchesTheResource) {
    const platform::DialogTemplate& dialog = AboutDialogTemplate();
    EXPECT_EQ(dialog.id, 100);
    EXPECT_EQ((std::vector<int>{dialog.width, dialog.height}), (std::vector<int>{264, 102}));
    EXPECT_EQ(dialog.fontName, "MS Shell Dlg");
    EXPECT_EQ(dialog.fontPoints, 8);
    ExpectControls(
        dialog,
        {
            {-1, ControlKind::kIcon, "", 11, 9, 21, 20},
            {1, ControlKind::kDefaultPushButton, "OK", 217, 9, 40, 13},
            {1069, ControlKind::kStaticText, "", 44, 9, 119, 8},
            {-1, ControlKind::kStaticText, "for the YAMAHA PLG150-AN Board\n", 43, 21, 118, 11},
            {-1, ControlKind::kStaticText, "Converts plugin bulk files to AN Expert Editor format",
             43, 36, 168, 8},
            {-1, ControlKind::kEtchedHorizontal, "", 44, 49, 166, 1},
            {-1, ControlKind::kStaticText, dialog.controls[6].text, 44, 56, 151, 8},
            {-1, ControlKind::kStaticText, "Check for updates:", 44, 68, 61, 8},
            {1030, ControlKind::kStaticText, TARROW_UPDATE_URL, 108, 68, 115, 8},
            {-1, ControlKind::kStaticText, "Support:", 44, 80, 28, 8},
            {1019, ControlKind::kStaticText, TARROW_SUPPORT_EMAIL, 75, 80, 47, 8},
        });
    // The table has no column for the picture's resource number, so it is checked apart.
    EXPECT_EQ(dialog.controls[0].resource, 128);
    // The row for this control takes its expected text from the dialog itself and so tests only
    // id, kind and rectangle; this line adds that the text is not empty.
    EXPECT_FALSE(dialog.controls[6].text.empty());
}

TEST(DialogTemplates, MainDialogMatchesTheResource) {
    const platform::DialogTemplate& dialog = MainDialogTemplate();
    EXPECT_EQ(dialog.id, 102);
    EXPECT_EQ((std::vector<int>{dialog.width, dialog.height}), (std::vector<int>{237, 154}));
    EXPECT_EQ(dialog.caption, "Tarrow");
    // Each flag is tested alone, so further style bits may be set without failing the test.
    EXPECT_NE(dialog.style & platform::dialog_style::kAppWindow, 0u);
    EXPECT_NE(dialog.style & platform::dialog_style::kVisible, 0u);
    ExpectControls(
        dialog,
        {
            {-1, ControlKind::kPicture, "", 0, 0, 237, 49},
            {-1, ControlKind::kEtchedHorizontal, "", 0, 49, 237, 1},
            {-1, ControlKind::kStaticText, "Select W2B file to be converted:", 8, 63, 104, 8},
            {1000, ControlKind::kEdit, "", 8, 74, 206, 12},
            {1001, ControlKind::kPushButton, "...", 216, 74, 17, 13},
            {-1, ControlKind::kStaticText, "Output ANS file:", 8, 95, 53, 8},
            {1004, ControlKind::kEdit, "", 8, 106, 206, 12},
            {1005, ControlKind::kPushButton, "...", 216, 106, 17, 13},
            {1003, ControlKind::kPushButton, "About...", 130, 133, 50, 14},
            {1002, ControlKind::kDefaultPushButton, "Convert!", 183, 133, 50, 14},
        });
    EXPECT_EQ(dialog.controls[0].resource, 130);
    namespace style = platform::control_style;
    // Indexes 3 and 6 are the rows with ids 1000 and 1004, and move if a control is inserted
    // before them. Equality, unlike the masks above, also fails on an extra flag.
    EXPECT_EQ(dialog.controls[3].style, style::kReadOnly | style::kAutoHScroll | style::kNoTabStop);
    EXPECT_EQ(dialog.controls[6].style, style::kAutoHScroll);
}

TEST(AboutDialog, ShowsNameVersionAndLiveLinks) {
    platform::ScriptedUi ui;
    platform::ScriptedShell shell;
    platform::InstallUi(&ui);
    platform::InstallShell(&shell);
    shell.holdVerdicts = true;  // both openers still deciding when the box closes
    CTarrowApp app;
    // Filled while the box is open, since its window no longer exists when the checks run.
    std::string caption, nameVersion, supportText;
    ui.OnModal([&](platform::ScriptedWindow& window) {
        caption = window.GetCaption();
        nameVersion = window.FindControl(resource::kAboutNameVersion)->GetText();
        supportText = window.FindControl(resource::kAboutSupportLink)->GetText();
        // One link is worked by key and the other by a mouse press and release at the same point,
        // so both ways of opening are covered.
        window.FindControl(resource::kAboutSupportLink)->KeyDown(platform::kKeySpace);
        window.FindControl(resource::kAboutUpdateLink)->ButtonDown(1, 1);
        window.FindControl(resource::kAboutUpdateLink)->ButtonUp(1, 1);
        window.PressReturn();
    });
    app.ShowAbout();
    EXPECT_EQ(caption, "About Tarrow Converter");
    EXPECT_EQ(nameVersion, "Tarrow Converter v1.0.0");
    EXPECT_EQ(supportText, TARROW_SUPPORT_EMAIL);
    // Comparing the whole list also fixes the order and the number of openings: a link opened
    // twice would fail. The mail link gains a "mailto:" that its visible text lacks.
    EXPECT_EQ(shell.openedLinks,
              (std::vector<std::string>{"mailto:" TARROW_SUPPORT_EMAIL, TARROW_UPDATE_URL}));
    EXPECT_TRUE(ui.windows().empty());  // destroyed when closed
    EXPECT_EQ(ui.runningTimers(), 0u);  // and the links' watches with it
    // The installed pointers refer to locals of this test and must not outlive it. The checks
    // above are all EXPECT, so a failed one still reaches these lines.
    platform::InstallUi(nullptr);
    platform::InstallShell(nullptr);
}

}  // namespace
