/*
 * Drives a reusable progress window whose state lives mostly in the bar itself: its range and
 * position tell whether an operation is running, complete or cancelled. An operation sets the
 * range, then alternates steps with calls that refresh the text, and hides the window at the end.
 * Cancelling empties the range, which the working loop notices through the running test.
 */
#include "app/progress_dlg.h"

#include <algorithm>
#include <utility>

#include "app/progress_dlg_template.h"
#include "app/resource.h"
#include "platform/ui.h"

namespace {
constexpr int32_t kMaxBarUpper = 0xFFFF;  // the bar keeps 16-bit bounds
}

CProgressDlg::CProgressDlg(platform::Window* parent)
    : platform::Dialog(ProgressDialogTemplate(), parent) {
    Create();
    window()->SetCaption("");
    text()->SetText("");
    // The size from the template, restored by Show whenever the bar and the button are both in
    // use.
    windowSize_ = window()->GetWindowRect();
    bar()->SetRange(0, 0);
    bar()->SetPos(0);
    bar()->SetStep(1);
}

CProgressDlg::~CProgressDlg() {
    DestroyWindow();
}

platform::Control* CProgressDlg::text() const {
    return GetDlgItem(resource::kProgressText);
}
platform::Control* CProgressDlg::bar() const {
    return GetDlgItem(resource::kProgressBar);
}
platform::Control* CProgressDlg::cancel() const {
    return GetDlgItem(platform::kIdCancel);
}

void CProgressDlg::SetRange(int32_t count) {
    cancellable_ = showBar_ = count > 0;
    bar()->SetRange(0, std::clamp(count, 0, kMaxBarUpper));
    bar()->SetPos(0);
    bar()->SetStep(1);
}

// The emptied range 0 to 0 is never running, whereas 0 to 3 runs at positions 0, 1 and 2 and stops
// at 3.
bool CProgressDlg::IsRunning() const {
    const int position = bar()->GetPos();
    return bar()->GetLower() <= position && position < bar()->GetUpper() && bar()->GetUpper() != 0;
}

bool CProgressDlg::IsComplete() const {
    const int position = bar()->GetPos();
    return position == bar()->GetUpper() && position != 0;
}

void CProgressDlg::StepIt() {
    bar()->StepIt();
}

void CProgressDlg::Show(const std::string& caption, const std::string& textLine, int32_t delayMs) {
    platform::Window& self = *window();
    const bool stepping = IsRunning() && !IsComplete();
    bar()->Enable(stepping);
    cancel()->Enable(stepping);
    if (!caption.empty()) {
        self.SetCaption(caption);
    }
    text()->SetText(textLine);

    bar()->Show(showBar_);
    cancel()->Show(cancellable_);
    self.SetSystemMenu(cancellable_);
    if (showBar_ && cancellable_) {
        self.SetWindowSize(windowSize_.width(), windowSize_.height());
    }

    // The owner is disabled and the window centred only on the change from hidden to visible;
    // later calls just refresh the contents.
    if (!self.IsVisible()) {
        self.CenterOverOwner();
        if (parent() != nullptr) {
            parent()->Enable(false);
        }
        self.BringToForeground();
        self.Show(true);
    }
    // The operation occupies the user-interface thread, so the new text is painted at once instead
    // of waiting for the event loop.
    self.RepaintNow();

    if (delayMs > 0) {
        platform::Ui().Wait(static_cast<uint32_t>(delayMs));
        Hide();
    }
}

bool CProgressDlg::IsVisible() const {
    return window()->IsVisible();
}

void CProgressDlg::Hide() {
    if (!window()->IsVisible()) {
        return;
    }
    // The owner is enabled before this window disappears, because a disabled window can't take the
    // activation.
    if (parent() != nullptr) {
        parent()->Enable(true);
    }
    window()->Show(false);
    if (parent() != nullptr) {
        parent()->Activate();
    }
}

void CProgressDlg::OnOK() {}

void CProgressDlg::OnCancel() {
    if (!cancellable_) {
        return;
    }
    // This must precede the handler, so that the handler already finds the dialog hidden and no
    // longer running.
    bar()->SetRange(0, 0);
    Hide();
    if (onCancel_) {
        onCancel_();
    }
}

void CProgressDlg::SetCancelHandler(std::function<void()> onCancel) {
    onCancel_ = std::move(onCancel);
}
