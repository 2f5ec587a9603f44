#pragma once

// The window system on FLTK 1.3: real windows, native file choosers, timers and waits on the
// FLTK event loop.

#include <map>
#include <memory>

#include "platform/dialog_units.h"
#include "platform/ui.h"

namespace platform {

// Opens the display that DISPLAY names and hands it to FLTK. False when there is none; FLTK would
// otherwise end the process with its own message. Call before constructing FltkUi.
bool OpenFltkDisplay();

class FltkUi : public UiService {
  public:
    // Opens the display. The dialog font's pixel size stands for an 8-point font at 96 dpi.
    FltkUi();
    ~FltkUi() override;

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

    struct TimerEntry {
        FltkUi* ui;
        TimerId id;
        double period;
        TimerCallback callback;
    };

  private:
    std::optional<std::string> ChooseFile(const FileDialogRequest& request, bool save);
    static void OnTimer(void* data);

    FontMetrics font_;
    int fontSize_;
    std::string folder_;  // where the next file chooser opens
    int waitDepth_ = 0;
    TimerId nextTimer_ = 1;
    std::map<TimerId, std::unique_ptr<TimerEntry>> timers_;
};

}  // namespace platform
