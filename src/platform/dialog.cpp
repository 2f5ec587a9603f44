/*
 * Creates and drops the window on request and sends button commands to the virtual handlers;
 * window_ is null whenever no window exists.
 */
#include "platform/dialog.h"

#include "platform/ui.h"

namespace platform {

Dialog::Dialog(const DialogTemplate& dialog, Window* parent) : template_(dialog), parent_(parent) {}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
    window_ = Ui().CreateDialogWindow(template_, parent_, this);
    // Set before OnInitDialog, so that an EndDialog called from there ends the modal run instead
    // of hiding the window.
    modal_ = true;
    OnInitDialog();
    const int result = window_->RunModal();
    modal_ = false;
    window_.reset();
    return result;
}

void Dialog::Create() {
    if (window_ == nullptr) {
        window_ = Ui().CreateDialogWindow(template_, parent_, this);
        OnInitDialog();
    }
}

void Dialog::DestroyWindow() {
    window_.reset();
}

Control* Dialog::GetDlgItem(int id) const {
    return window_ != nullptr ? window_->GetControl(id) : nullptr;
}

void Dialog::EndDialog(int result) {
    if (window_ == nullptr) {
        return;
    }
    if (modal_) {
        window_->EndModal(result);
    } else {
        // The window stays alive, so a later Create builds nothing new.
        window_->Show(false);
    }
}

void Dialog::OnCommand(int id) {
    if (id == kIdOk) {
        OnOK();
    } else if (id == kIdCancel) {
        OnCancel();
    } else {
        OnButton(id);
    }
}

}  // namespace platform
