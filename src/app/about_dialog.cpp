/*
 * Creates the box from the shared template and, once its controls exist, fills in what the
 * template cannot know: the caption, the name with the version, and the link behaviour attached to
 * two static texts.
 */
#include "app/about_dialog.h"

#include "app/about_dialog_template.h"
#include "app/app_base.h"
#include "app/resource.h"

CAboutDialog::CAboutDialog(const CAppBase& application, platform::Window* owner)
    : platform::Dialog(AboutDialogTemplate(), owner), application_(application) {}

bool CAboutDialog::OnInitDialog() {
    window()->SetCaption("About " + application_.GetDisplayName());
    GetDlgItem(resource::kAboutNameVersion)
        ->SetText(application_.GetDisplayName() + " v" + application_.GetVersionText());
    supportLink_.SetLink("");
    supportLink_.SubclassDlgItem(resource::kAboutSupportLink, *this);
    updateLink_.SetLink("");
    updateLink_.SubclassDlgItem(resource::kAboutUpdateLink, *this);
    return true;
}
