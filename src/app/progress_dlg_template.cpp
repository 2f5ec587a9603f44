/*
 * Describes the progress window as data: a line of text, a smooth bar below it and a centred
 * Cancel button. Text and bar keep a margin of 4 on both sides, as 4 + 199 + 4 fills the width of
 * 207.
 */
#include "app/progress_dlg_template.h"

#include "app/resource.h"

using platform::ControlKind;
namespace style = platform::dialog_style;

// The template is built on the first call and lives until the program ends, so the reference stays
// valid for dialogs that use it. The "Static" text is a placeholder that the dialog's constructor
// clears.
const platform::DialogTemplate& ProgressDialogTemplate() {
    static const platform::DialogTemplate dialog{
        .id = resource::kDialogProgress,
        .width = 207,
        .height = 73,
        .fontName = "MS Sans Serif",
        .fontPoints = 8,
        .caption = "",
        .style = style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame |
                 style::kCentre | style::kToolWindow,
        .controls =
            {
                {.id = resource::kProgressText,
                 .kind = ControlKind::kStaticText,
                 .text = "Static",
                 .x = 4,
                 .y = 14,
                 .width = 199,
                 .height = 8},
                {.id = resource::kProgressBar,
                 .kind = ControlKind::kProgressBar,
                 .x = 4,
                 .y = 35,
                 .width = 199,
                 .height = 11,
                 .style = platform::control_style::kSmooth},
                {.id = platform::kIdCancel,
                 .kind = ControlKind::kPushButton,
                 .text = "Cancel",
                 .x = 78,
                 .y = 53,
                 .width = 50,
                 .height = 14},
            },
    };
    return dialog;
}
