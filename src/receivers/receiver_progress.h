#pragma once

// What a patch receiver shows while it waits for the instrument: a window with a line of text
// and a bar of one step per item, over an owner window that is disabled while it is up. The
// dialog program answers with its progress dialog.

#include <cstdint>
#include <functional>
#include <string>

class CReceiverProgress {
  public:
    virtual ~CReceiverProgress() = default;

    // A bar of `count` steps from 0; with count > 0 the bar and a Cancel button are shown.
    virtual void SetRange(int32_t count) = 0;
    // Shows `text` (and `caption` unless empty) and the window over its owner; with delayMs > 0
    // waits that long and then hides the window again.
    virtual void Show(const std::string& caption, const std::string& text, int32_t delayMs) = 0;
    // Steps remain on the bar; none after a cancel.
    virtual bool IsRunning() const = 0;
    // Advances the bar by one step.
    virtual void StepIt() = 0;
    // Whether the window is up; a receiver is active only while it is.
    virtual bool IsVisible() const = 0;
    // When the window is up: enables the owner, hides the window and activates the owner.
    virtual void Hide() = 0;
    // `onCancel` runs each time the user cancels through the window, once the window has
    // hidden; an empty function stops the calls.
    virtual void SetCancelHandler(std::function<void()> onCancel) = 0;
};
