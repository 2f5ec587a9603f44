#pragma once

// A dialog window of the Win32 backend, made from the program's dialog resource of the
// template's id, and the thread's message loop that modal runs and waits share. Only this folder
// includes this header.

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls_win32.h"
#include "platform/window.h"

namespace platform {

class Win32DialogWindow : public Window {
  public:
    // `owner` and `events` are borrowed. Without the dialog resource the window is none, and
    // every call does nothing.
    Win32DialogWindow(const DialogTemplate& dialog, Window* owner, DialogEvents* events);
    ~Win32DialogWindow() override;
    Win32DialogWindow(const Win32DialogWindow&) = delete;
    Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

    int templateId() const override { return templateId_; }
    Window* owner() const override { return owner_; }
    Control* GetControl(int id) override { return FindControlById(controls_, id); }

    void SetCaption(const std::string& caption) override;
    std::string GetCaption() const override;
    void Show(bool show) override;
    bool IsVisible() const override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void SetSystemMenu(bool present) override;
    bool HasSystemMenu() const override;
    Rect GetWindowRect() const override;
    void SetWindowSize(int width, int height) override;
    void CenterOverOwner() override;
    void BringToForeground() override;
    void Activate() override;
    void RepaintNow() override;
    void SetIcon(int imageId) override;
    int RunModal() override;
    void EndModal(int result) override;

    HWND hwnd() const { return hwnd_; }

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    Win32Control* ControlOf(HWND child) const;

    int templateId_;
    Window* owner_;
    DialogEvents* events_;
    HWND hwnd_ = nullptr;
    std::vector<std::unique_ptr<Win32Control>> controls_;
    HICON icon_ = nullptr;  // owned
    bool modalRunning_ = false;
    int modalResult_ = kIdCancel;
};

// The window handle of a window of this backend, or none.
HWND HandleOf(const Window* window);

// The text of a window or control; empty for none.
std::string WindowText(HWND hwnd);

// Dispatches the thread's messages, keyboard navigation of dialogs included, until `done`
// answers true or the thread is told to quit (then false, and the quit is posted again).
bool RunMessagesUntil(const std::function<bool()>& done);
// Dispatches the thread's messages for `ms` milliseconds.
void RunMessagesFor(uint32_t ms);

void KeepException(std::exception_ptr exception);

// Runs `handler` for a procedure the system calls (window, subclass, timer): an exception it
// throws is kept instead, so that none unwinds through the system's frames, and answers
// `fallback`. The message loop throws the kept exception again once the system has returned.
template <typename Result, typename Handler>
Result KeepingExceptions(Result fallback, Handler&& handler) {
    try {
        return handler();
    } catch (...) {
        KeepException(std::current_exception());
        return fallback;
    }
}
// Throws the kept exception, if there is one, and forgets it.
void ThrowKeptException();

// The wait cursor of every dialog while the depth is above 0.
void SetWaitCursorDepth(int depth);

}  // namespace platform
