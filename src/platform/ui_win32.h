#pragma once

// The window system on Win32: dialogs from the program's dialog resources, the common file
// dialogs, the wait cursor, thread timers (SetTimer without a window) and waits that keep the
// message loop running. One object per program, made on the thread that runs the windows.

#include <map>
#include <string>

#include "platform/ui.h"

namespace platform {

class Win32Ui : public UiService {
  public:
    // Registers the common controls (progress bar, tooltips) the dialogs use.
    Win32Ui();
    ~Win32Ui() override;
    Win32Ui(const Win32Ui&) = delete;
    Win32Ui& operator=(const Win32Ui&) = delete;

    std::unique_ptr<Window> CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                               DialogEvents* events) override;
    std::optional<std::string> OpenFileDialog(Window* owner,
                                              const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(Window* owner,
                                              const FileDialogRequest& request) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    TimerId SetTimer(uint32_t periodMs, TimerCallback callback) override;
    bool KillTimer(TimerId id) override;
    void Wait(uint32_t ms) override;

    // Runs the callback of thread timer `id`; the system's timer procedure lands here.
    void RunTimer(TimerId id);

  private:
    std::optional<std::string> ChooseFile(Window* owner, const FileDialogRequest& request,
                                          bool save);

    int waitDepth_ = 0;
    std::map<TimerId, TimerCallback> timers_;
};

}  // namespace platform
