/*
 * Describes the main dialog as data: a banner with an etched line below it, an input row and an
 * output row, and two buttons at the bottom. Controls that the dialog's code addresses carry
 * resource ids; the labels and decorations have none.
 */
#include "app/tarrow_dlg_template.h"

#include "app/resource.h"

using platform::ControlKind;
using platform::kNoControlId;
namespace control = platform::control_style;
namespace style = platform::dialog_style;

// Built once, on the first call, and shared by reference from then on. The entries are positional,
// so the order of the values matters: id, kind, text, x, y, width, height, style, image. The right
// edges line up at 233, as in 216 + 17 for the browse buttons and 183 + 50 for "Convert!".
const platform::DialogTemplate& MainDialogTemplate() {
    static const platform::DialogTemplate dialog{
        resource::kDialogMain,
        237,
        154,
        "MS Shell Dlg",
        8,
        "Tarrow",
        style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame |
            style::kAppWindow | style::kVisible,
        {
            {kNoControlId, ControlKind::kPicture, "", 0, 0, 237, 49, 0, resource::kBitmapBanner},
            {kNoControlId, ControlKind::kEtchedHorizontal, "", 0, 49, 237, 1, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "Select W2B file to be converted:", 8, 63, 104,
             8, 0, 0},
            {resource::kEditInput, ControlKind::kEdit, "", 8, 74, 206, 12,
             control::kReadOnly | control::kAutoHScroll | control::kNoTabStop, 0},
            {resource::kButtonBrowseInput, ControlKind::kPushButton, "...", 216, 74, 17, 13, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "Output ANS file:", 8, 95, 53, 8, 0, 0},
            {resource::kEditOutput, ControlKind::kEdit, "", 8, 106, 206, 12, control::kAutoHScroll,
             0},
            {resource::kButtonBrowseOutput, ControlKind::kPushButton, "...", 216, 106, 17, 13, 0,
             0},
            {resource::kButtonAbout, ControlKind::kPushButton, "About...", 130, 133, 50, 14, 0, 0},
            {resource::kButtonConvert, ControlKind::kDefaultPushButton, "Convert!", 183, 133, 50,
             14, 0, 0},
        },
    };
    return dialog;
}
