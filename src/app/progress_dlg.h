#pragma once

// A modeless window with a line of text and a progress bar, shown over its owner while a long
// operation runs on the user-interface thread. It disables the owner while visible and can show
// a closing text for a moment before it hides itself. It serves the conversion and, as their
// CReceiverProgress, the patch receivers.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dialog.h"
#include "receivers/receiver_progress.h"

class CProgressDlg : public platform::Dialog, public CReceiverProgress {
  public:
    // Creates the hidden window over `parent` (borrowed, may be none; it must outlive this).
    explicit CProgressDlg(platform::Window* parent);
    ~CProgressDlg() override;

    // A bar of `count` steps from 0; with count > 0 the bar and the Cancel button are shown.
    // Counts beyond the bar's 16-bit range are held at 65535, negative ones give an empty bar.
    void SetRange(int32_t count) override;
    // Steps remain: lower <= position < upper, and the upper bound is not 0.
    bool IsRunning() const override;
    // The bar is full: position = upper bound, and not 0.
    bool IsComplete() const;
    // Advances the bar by one step. Callers test IsRunning first, or the bar starts over.
    void StepIt() override;
    // Shows `text` (and `caption` unless empty) and the window over its owner; with delayMs > 0
    // waits that long and then hides the window again.
    void Show(const std::string& caption, const std::string& text, int32_t delayMs) override;
    bool IsVisible() const override;
    // When visible: enables the owner, hides the window and activates the owner.
    void Hide() override;
    void SetCancelHandler(std::function<void()> onCancel) override;

    // Enter does nothing.
    void OnOK() override;
    // With the Cancel button available: empties the bar's range, so IsRunning becomes false,
    // hides the window and runs the cancel handler.
    void OnCancel() override;

  private:
    platform::Control* text() const;
    platform::Control* bar() const;
    platform::Control* cancel() const;

    bool cancellable_ = false;
    bool showBar_ = false;
    platform::Rect windowSize_;
    std::function<void()> onCancel_;
};
