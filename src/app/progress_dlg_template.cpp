#include "app/progress_dlg_template.h"

#include "app/resource.h"

using platform::ControlKind;
namespace style = platform::dialog_style;

const platform::DialogTemplate& ProgressDialogTemplate() {
    static const platform::DialogTemplate dialog{
        resource::kDialogProgress,
        207,
        73,
        "MS Sans Serif",
        8,
        "",
        style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame | style::kCentre |
            style::kToolWindow,
        {
            {resource::kProgressText, ControlKind::kStaticText, "Static", 4, 14, 199, 8, 0, 0},
            {resource::kProgressBar, ControlKind::kProgressBar, "", 4, 35, 199, 11,
             platform::control_style::kSmooth, 0},
            {platform::kIdCancel, ControlKind::kPushButton, "Cancel", 78, 53, 50, 14, 0, 0},
        },
    };
    return dialog;
}
