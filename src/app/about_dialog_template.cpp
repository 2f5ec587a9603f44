/*
 * Describes the About box as constant data: its frame, font and controls with their positions. The
 * dialog class passes this description to its base class and later finds three of the controls by
 * id, to set the name and version and to turn two texts into links. The support address and update
 * page come from build-time macros, and the build stops if either is undefined.
 */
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

// Controls that code must reach carry their own id; the icon, the rule and the fixed labels use
// kNoControlId. The name and version control has no text here because OnInitDialog supplies it.
// Each link sits 3 units right of its label: the update label ends at 44 + 61 = 105 and its link
// starts at 108, so a longer label means moving the link too.
const platform::DialogTemplate& AboutDialogTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every dialog. The designated initializers must follow the order in which the
    // fields are declared, or the code does not compile.
    static const platform::DialogTemplate dialog{
        .id = resource::kDialogAbout,
        .width = 264,
        .height = 102,
        .fontName = "MS Shell Dlg",
        .fontPoints = 8,
        .caption = "About",
        .style = style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame,
        .controls =
            {
                {.id = kNoControlId,
                 .kind = ControlKind::kIcon,
                 .x = 11,
                 .y = 9,
                 .width = 21,
                 .height = 20,
                 .resource = resource::kIconMain},
                {.id = platform::kIdOk,
                 .kind = ControlKind::kDefaultPushButton,
                 .text = "OK",
                 .x = 217,
                 .y = 9,
                 .width = 40,
                 .height = 13},
                {.id = resource::kAboutNameVersion,
                 .kind = ControlKind::kStaticText,
                 .x = 44,
                 .y = 9,
                 .width = 119,
                 .height = 8},
                {.id = kNoControlId,
                 .kind = ControlKind::kStaticText,
                 .text = "for the YAMAHA PLG150-AN Board\n",
                 .x = 43,
                 .y = 21,
                 .width = 118,
                 .height = 11},
                {.id = kNoControlId,
                 .kind = ControlKind::kStaticText,
                 .text = "Converts plugin bulk files to AN Expert Editor format",
                 .x = 43,
                 .y = 36,
                 .width = 168,
                 .height = 8},
                {.id = kNoControlId,
                 .kind = ControlKind::kEtchedHorizontal,
                 .x = 44,
                 .y = 49,
                 .width = 166,
                 .height = 1},
                {.id = kNoControlId,
                 .kind = ControlKind::kStaticText,
                 .text = "Built on the Quintara MIDI device framework",
                 .x = 44,
                 .y = 56,
                 .width = 151,
                 .height = 8},
                {.id = kNoControlId,
                 .kind = ControlKind::kStaticText,
                 .text = "Check for updates:",
                 .x = 44,
                 .y = 68,
                 .width = 61,
                 .height = 8},
                {.id = resource::kAboutUpdateLink,
                 .kind = ControlKind::kStaticText,
                 .text = TARROW_UPDATE_URL,
                 .x = 108,
                 .y = 68,
                 .width = 115,
                 .height = 8},
                {.id = kNoControlId,
                 .kind = ControlKind::kStaticText,
                 .text = "Support:",
                 .x = 44,
                 .y = 80,
                 .width = 28,
                 .height = 8},
                {.id = resource::kAboutSupportLink,
                 .kind = ControlKind::kStaticText,
                 .text = TARROW_SUPPORT_EMAIL,
                 .x = 75,
                 .y = 80,
                 .width = 47,
                 .height = 8},
            },
    };
    return dialog;
}
