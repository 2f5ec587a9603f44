/*
 * Implements the window system on Win32 common dialogs, thread timers and message loops. A timer
 * tick goes from the system to TimerProc, on to the object in `installed`, and from there to the
 * callback stored in timers_ under the system's id. Exceptions of callbacks are kept while system
 * code is on the stack and thrown again once it has returned.
 */
#include "platform/ui_win32.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "platform/window_win32.h"

namespace platform {

namespace {

// Room for a long path in the file dialogs' answer.
constexpr std::size_t kFileNameCapacity = 32768;

Win32Ui* installed = nullptr;  // the one object whose timers the timer procedure runs

void CALLBACK TimerProc(HWND /*hwnd*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
    if (installed != nullptr) {
        KeepingExceptions(0, [&] {
            installed->RunTimer(static_cast<TimerId>(id));
            return 0;
        });
    }
}

}  // namespace

Win32Ui::Win32Ui() {
    // Registers the progress bar, trackbar and tooltip classes, which must exist before a dialog
    // creates such controls.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    installed = this;
}

Win32Ui::~Win32Ui() {
    for (const auto& [id, callback] : timers_) {
        ::KillTimer(nullptr, id);
    }
    // A backend constructed later may have taken the place, and its timers must go on running.
    if (installed == this) {
        installed = nullptr;
    }
}

std::unique_ptr<Window> Win32Ui::CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                                    DialogEvents* events) {
    return std::make_unique<Win32DialogWindow>(dialog, owner, events);
}

std::optional<std::string> Win32Ui::OpenFileDialog(Window* owner,
                                                   const FileDialogRequest& request) {
    return ChooseFile(owner, request, false);
}

std::optional<std::string> Win32Ui::SaveFileDialog(Window* owner,
                                                   const FileDialogRequest& request) {
    return ChooseFile(owner, request, true);
}

std::optional<std::string> Win32Ui::ChooseFile(Window* owner, const FileDialogRequest& request,
                                               bool save) {
    const std::string filter = FileDialogFilter(request.filter);
    std::vector<char> name(kFileNameCapacity, '\0');
    // Copies at most 32767 bytes, so the zero at the end of the buffer survives. The dialog writes
    // its answer over this name.
    request.initialName.copy(name.data(), name.size() - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = HandleOf(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt =
        request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (request.mustExist) {
        dialog.Flags |= OFN_FILEMUSTEXIST;
    }
    if (request.hideReadOnly) {
        dialog.Flags |= OFN_HIDEREADONLY;
    }
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    ThrowKeptException();  // of a timer that ran inside the dialog's own loop
    // Zero stands for failure as well as cancel, and both come back as none.
    if (!chosen) {
        return std::nullopt;
    }
    return std::string(name.data());
}

void Win32Ui::BeginWaitCursor() {
    SetWaitCursorDepth(++waitDepth_);
}

void Win32Ui::EndWaitCursor() {
    if (waitDepth_ > 0) {
        SetWaitCursorDepth(--waitDepth_);
    }
}

TimerId Win32Ui::SetTimer(uint32_t periodMs, TimerCallback callback) {
    // Without a window the system ignores the id passed in and picks a new one. It raises periods
    // under 10 ms to 10 ms.
    const UINT_PTR id = ::SetTimer(nullptr, 0, periodMs, &TimerProc);
    if (id == 0) {
        return 0;
    }
    // Storing after the start loses no tick, since ticks are dispatched by this thread's own
    // message loop.
    timers_[static_cast<TimerId>(id)] = std::move(callback);
    return static_cast<TimerId>(id);
}

bool Win32Ui::KillTimer(TimerId id) {
    // An id that is not in the map is left alone, so timers started elsewhere in the thread cannot
    // be stopped here.
    if (timers_.erase(id) == 0) {
        return false;
    }
    ::KillTimer(nullptr, id);
    return true;
}

void Win32Ui::RunTimer(TimerId id) {
    const auto it = timers_.find(id);
    // Killing a timer does not remove a tick already in the message queue, so one can still arrive
    // for an erased id.
    if (it == timers_.end()) {
        return;
    }
    // A copy, since the callback may kill its own timer.
    const TimerCallback callback = it->second;
    callback(id);
}

void Win32Ui::Wait(uint32_t ms) {
    RunMessagesFor(ms);
}

}  // namespace platform
