#pragma once

// The conversion shown by the dialog program: message boxes owned by the main dialog, the
// progress dialog over it and the application's wait cursor.

#include <memory>

#include "app/progress_dlg.h"
#include "convert/conversion_ui.h"
#include "platform/message_box.h"
#include "platform/ui.h"

class CDialogConversionUi : public CConversionUi {
  public:
    // `owner` is the main dialog's window; it, `ui` (for the wait cursor) and `boxes` (for the
    // messages) are borrowed and must outlive this object.
    CDialogConversionUi(platform::Window* owner, platform::UiService& ui,
                        platform::MessageBoxService& boxes);
    ~CDialogConversionUi() override;

    platform::MessageAnswer ShowMessage(const ConversionMessage& message) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // Constructs the progress dialog over the owner; closing destroys it.
    void OpenProgress() override;
    void CloseProgress() override;
    // The progress steps go to the progress dialog while it exists and are ignored otherwise.
    void SetRange(int32_t steps) override;
    void Show(const std::string& caption, const std::string& text, int32_t delayMs) override;
    bool IsRunning() override;
    void StepIt() override;

    // The progress dialog while it exists, else none. Borrowed.
    CProgressDlg* progress() const { return progress_.get(); }

  private:
    platform::Window* owner_;
    platform::UiService& ui_;
    platform::MessageBoxService& boxes_;
    std::unique_ptr<CProgressDlg> progress_;
};
