#pragma once

// The conversion shown by the dialog program: message boxes owned by the main dialog, the
// progress dialog over it and the application's wait cursor.

#include <memory>

#include "app/progress_dlg.h"
#include "convert/conversion_ui.h"

class CDialogConversionUi : public CConversionUi {
  public:
    // `owner` is the main dialog's window, borrowed; it must outlive this object.
    explicit CDialogConversionUi(platform::Window* owner);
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
    std::unique_ptr<CProgressDlg> progress_;
};
