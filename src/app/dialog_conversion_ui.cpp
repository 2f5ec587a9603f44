/*
 * Forwards a conversion's messages, wait cursor and progress steps to the window layer.
 * OpenProgress creates the dialog that the step calls act on, and CloseProgress destroys it.
 * Outside that span IsRunning answers false, and closing again does nothing.
 */
#include "app/dialog_conversion_ui.h"

CDialogConversionUi::CDialogConversionUi(platform::Window* owner, platform::UiService& ui,
                                         platform::MessageBoxService& boxes)
    : owner_(owner), ui_(ui), boxes_(boxes) {}

CDialogConversionUi::~CDialogConversionUi() = default;

platform::MessageAnswer CDialogConversionUi::ShowMessage(const ConversionMessage& message) {
    return boxes_.Show(owner_, message.text, message.caption, message.icon, message.buttons);
}

void CDialogConversionUi::BeginWaitCursor() {
    ui_.BeginWaitCursor();
}

void CDialogConversionUi::EndWaitCursor() {
    ui_.EndWaitCursor();
}

void CDialogConversionUi::OpenProgress() {
    // If a progress dialog already exists, the new one is constructed before the old one is
    // destroyed.
    progress_ = std::make_unique<CProgressDlg>(owner_);
}

void CDialogConversionUi::CloseProgress() {
    if (!progress_) {
        return;
    }
    // A progress dialog destroyed while still visible would leave its owner disabled.
    const bool wasVisible = progress_->window() != nullptr && progress_->window()->IsVisible();
    // The visibility has to be read before this reset, because progress_ is null afterwards. The
    // owner is enabled again only once the dialog is gone.
    progress_.reset();
    if (wasVisible && owner_ != nullptr) {
        owner_->Enable(true);
        owner_->Activate();
    }
}

void CDialogConversionUi::SetRange(int32_t steps) {
    if (progress_) {
        progress_->SetRange(steps);
    }
}

void CDialogConversionUi::Show(const std::string& caption, const std::string& text,
                               int32_t delayMs) {
    if (progress_) {
        progress_->Show(caption, text, delayMs);
    }
}

bool CDialogConversionUi::IsRunning() {
    return progress_ && progress_->IsRunning();
}

void CDialogConversionUi::StepIt() {
    if (progress_) {
        progress_->StepIt();
    }
}
