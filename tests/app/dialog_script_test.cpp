/*
 * Checks the resource script text that is printed for a dialog template. The real progress dialog
 * is compared as a whole, then one-control templates cover the control kinds, and a main window
 * covers the window styles. The later tests cut out or search for just the lines they are about,
 * so they don't depend on the rest of the script.
 */
#include "app/dialog_script.h"

#include <gtest/gtest.h>

#include "app/progress_dlg_template.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
namespace control = platform::control_style;
namespace style = platform::dialog_style;

// The whole text is compared, so the order of the style words, the spacing and the line ends all
// count.
TEST(DialogScript, ThePrintedProgressDialogIsTheTemplate) {
    EXPECT_EQ(DialogResourceScript(ProgressDialogTemplate()),
              "148 DIALOGEX 0, 0, 207, 73\n"
              "STYLE DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
              "EXSTYLE WS_EX_TOOLWINDOW\n"
              "CAPTION \"\"\n"
              "FONT 8, \"MS Sans Serif\"\n"
              "BEGIN\n"
              "    CONTROL \"Static\", 1039, \"Static\", WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 14, "
              "199, 8\n"
              "    CONTROL \"\", 1002, \"msctls_progress32\", WS_CHILD | WS_VISIBLE | PBS_SMOOTH | "
              "WS_BORDER, 4, 35, 199, 11\n"
              "    CONTROL \"Cancel\", 2, \"Button\", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | "
              "WS_TABSTOP, 78, 53, 50, 14\n"
              "END\n");
}

struct ControlCase {
    ControlTemplate item;
    const char* line;
};

// A control without an id prints -1, and a picture or icon prints its resource number where the
// others print quoted text. Push buttons get WS_TABSTOP without asking for it. In quoted text a
// quote is doubled, a backslash is doubled and a line break becomes \n.
TEST(DialogScript, EachKindOfControlGetsItsClassAndStyles) {
    const ControlCase cases[] = {
        {{.id = 1000,
          .kind = ControlKind::kEdit,
          .x = 8,
          .y = 74,
          .width = 206,
          .height = 12,
          .style = control::kReadOnly | control::kAutoHScroll | control::kNoTabStop},
         "    CONTROL \"\", 1000, \"Edit\", WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | "
         "ES_READONLY | WS_BORDER, 8, 74, 206, 12\n"},
        {{.id = 1002, .kind = ControlKind::kDefaultPushButton, .text = "Convert!"},
         "    CONTROL \"Convert!\", 1002, \"Button\", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | "
         "WS_TABSTOP, 0, 0, 0, 0\n"},
        {{.kind = ControlKind::kPicture, .resource = 130},
         "    CONTROL 130, -1, \"Static\", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_REALSIZECONTROL, "
         "0, 0, 0, 0\n"},
        {{.kind = ControlKind::kIcon, .resource = 128},
         "    CONTROL 128, -1, \"Static\", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0\n"},
        {{.kind = ControlKind::kEtchedHorizontal},
         "    CONTROL \"\", -1, \"Static\", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 0, 0\n"},
        {{.kind = ControlKind::kStaticText,
          .text = "a \"b\"\\c\n",
          .style = control::kRight | control::kCenterImage},
         "    CONTROL \"a \"\"b\"\"\\\\c\\n\", -1, \"Static\", WS_CHILD | WS_VISIBLE | SS_RIGHT | "
         "SS_CENTERIMAGE, 0, 0, 0, 0\n"},
        {{.kind = ControlKind::kStaticText, .style = control::kCenter},
         "    CONTROL \"\", -1, \"Static\", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 0, 0\n"},
    };
    for (const ControlCase& c : cases) {
        // Only the id and the control are set, as the lines before BEGIN are not looked at here.
        const DialogTemplate dialog{.id = 7, .controls = {c.item}};
        const std::string script = DialogResourceScript(dialog);
        // The 6 skips "BEGIN\n" itself; the 4 taken off the length below is "END\n", which leaves
        // exactly the control's own line.
        const std::string::size_type begin = script.find("BEGIN\n") + 6;
        EXPECT_EQ(script.substr(begin, script.size() - begin - 4), c.line);
    }
}

// The template keeps all its styles in one value, but the script splits them: kAppWindow moves to
// the EXSTYLE line, the others stay on STYLE.
TEST(DialogScript, AMainWindowIsVisibleAndInTheTaskBar) {
    const DialogTemplate dialog{
        .id = 102,
        .caption = "Tarrow",
        .style = style::kPopup | style::kCaption | style::kAppWindow | style::kVisible};
    const std::string script = DialogResourceScript(dialog);
    EXPECT_NE(script.find("STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE\n"),
              std::string::npos);
    EXPECT_NE(script.find("EXSTYLE WS_EX_APPWINDOW\n"), std::string::npos);
    EXPECT_NE(script.find("CAPTION \"Tarrow\"\n"), std::string::npos);
}

}  // namespace
