#include "app/about_dialog_template.h"

#include "app/resource.h"

#ifndef TARROW_SUPPORT_EMAIL
#error "TARROW_SUPPORT_EMAIL must name the support address"
#endif
#ifndef TARROW_UPDATE_URL
#error "TARROW_UPDATE_URL must name the update page"
#endif

using platform::ControlKind;
using platform::kNoControlId;
namespace style = platform::dialog_style;

const platform::DialogTemplate& AboutDialogTemplate() {
    static const platform::DialogTemplate dialog{
        resource::kDialogAbout,
        264,
        102,
        "MS Shell Dlg",
        8,
        "About",
        style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame,
        {
            {kNoControlId, ControlKind::kIcon, "", 11, 9, 21, 20, 0, resource::kIconMain},
            {platform::kIdOk, ControlKind::kDefaultPushButton, "OK", 217, 9, 40, 13, 0, 0},
            {resource::kAboutNameVersion, ControlKind::kStaticText, "", 44, 9, 119, 8, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "for the YAMAHA PLG150-AN Board\n", 43, 21,
             118, 11, 0, 0},
            {kNoControlId, ControlKind::kStaticText,
             "Converts plugin bulk files to AN Expert Editor format", 43, 36, 168, 8, 0, 0},
            {kNoControlId, ControlKind::kEtchedHorizontal, "", 44, 49, 166, 1, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "Built on the Quintara MIDI device framework",
             44, 56, 151, 8, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "Check for updates:", 44, 68, 61, 8, 0, 0},
            {resource::kAboutUpdateLink, ControlKind::kStaticText, TARROW_UPDATE_URL, 108, 68, 115,
             8, 0, 0},
            {kNoControlId, ControlKind::kStaticText, "Support:", 44, 80, 28, 8, 0, 0},
            {resource::kAboutSupportLink, ControlKind::kStaticText, TARROW_SUPPORT_EMAIL, 75, 80,
             47, 8, 0, 0},
        },
    };
    return dialog;
}
