#include "app/tarrow_dlg.h"

#include "app/app_base.h"
#include "app/resource.h"
#include "app/tarrow_dlg_template.h"

CTarrowDlg::CTarrowDlg(platform::Window* parent) : platform::Dialog(MainDialogTemplate(), parent) {}

bool CTarrowDlg::OnInitDialog() {
    window()->SetIcon(resource::kIconMain);
    return true;
}

void CTarrowDlg::OnButton(int id) {
    if (id == resource::kButtonAbout) {
        OnAbout();
    }
}

void CTarrowDlg::OnAbout() {
    if (CAppBase* application = CAppBase::Current()) {
        application->ShowAbout();
    }
}
