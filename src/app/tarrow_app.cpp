/*
 * Runs the main dialog modally and registers it as main window only while it exists, so that no
 * pointer to a destroyed dialog remains.
 */
#include "app/tarrow_app.h"

#include "app/tarrow_dlg.h"

CTarrowApp::CTarrowApp() : CTarrowApp([] { return std::make_unique<CTarrowDlg>(nullptr); }) {}

CTarrowApp::CTarrowApp(MainDialogFactory makeMainDialog)
    : makeMainDialog_(std::move(makeMainDialog)) {}

int32_t CTarrowApp::RunMainWindow() {
    std::unique_ptr<platform::Dialog> dialog = makeMainDialog_();
    SetMainWnd(dialog.get());
    dialog->DoModal();
    SetMainWnd(nullptr);
    return 0;
}
