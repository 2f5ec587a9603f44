#pragma once

// The window system of a program without windows: windows and controls that exist only so that
// the code using them runs, show nothing and answer empty or zero; a modal run ends at once with
// kIdCancel, file dialogs are cancelled, no timer runs, and a wait only sleeps.

#include "platform/ui.h"

namespace platform {

class NullUi : public UiService {
  public:
    std::unique_ptr<Window> CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                               DialogEvents* events) override;
    std::optional<std::string> OpenFileDialog(Window*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(Window*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    // Answers 0, the id of no running timer; `callback` never runs.
    TimerId SetTimer(uint32_t periodMs, TimerCallback callback) override;
    bool KillTimer(TimerId) override { return false; }
    void Wait(uint32_t ms) override;
};

}  // namespace platform
