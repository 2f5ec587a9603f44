/*
 * Creates dialogs from the program's resources and runs the message loops that drive them. The
 * system calls DialogProc, which finds its object in the dialog's DWLP_USER slot and hands the
 * message to Handle, where clicks and the close box become DialogEvents commands. An exception
 * kept during a procedure waits in one shared slot until the loop has control again and rethrows
 * it. Modal runs and timed waits share that dispatch, so windows go on working during both.
 */
#include "platform/window_win32.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr char kDialogClass[] = "#32770";
// Shared by the dialogs here: while it is above zero, their WM_SETCURSOR handling holds the wait
// cursor.
int waitCursorDepth = 0;
std::exception_ptr keptException;  // the UI thread's; one at a time

// True for a dialog window, whose keys the dialog manager handles (Tab, Enter, Escape).
bool IsDialog(HWND hwnd) {
    // One character longer than the class name needs, so that a longer name sharing the prefix
    // stays different when cut: "#32770abc" is read as "#32770a" and does not match.
    char name[sizeof kDialogClass + 1] = {};
    return GetClassNameA(hwnd, name, sizeof name) > 0 && std::strcmp(name, kDialogClass) == 0;
}

void Dispatch(MSG& message) {
    // Keyboard messages name the focused control, so the dialog is found as its root. Messages
    // without a window, such as those of thread timers, skip the dialog manager.
    const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // When IsDialogMessageA answers true it has already translated and dispatched the message;
    // going on would process it twice.
    if (root != nullptr && IsDialog(root) && IsDialogMessageA(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Dispatches one message; an exception a procedure kept is thrown here, out of the system.
void DispatchAndThrow(MSG& message) {
    Dispatch(message);
    ThrowKeptException();
}

}  // namespace

// The cast gives null both for no window and for a window of another class, so callers need only
// one check.
HWND HandleOf(const Window* window) {
    const auto* ours = dynamic_cast<const Win32DialogWindow*>(window);
    return ours != nullptr ? ours->hwnd() : nullptr;
}

std::string WindowText(HWND hwnd) {
    if (hwnd == nullptr) {
        return {};
    }
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    // The reported length may exceed the real one, so the copied count decides the size. This also
    // drops the terminator's place and leaves empty text on failure.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void KeepException(std::exception_ptr exception) {
    // The first exception wins; later ones are dropped until it has been thrown.
    if (!keptException) {
        keptException = std::move(exception);
    }
}

void ThrowKeptException() {
    if (keptException) {
        // The slot is emptied before the throw, otherwise the next dispatched message would throw
        // the same exception again.
        std::rethrow_exception(std::exchange(keptException, nullptr));
    }
}

// Sets the cursor at once as well, because WM_SETCURSOR arrives only when the mouse moves or the
// system asks for a cursor.
void SetWaitCursorDepth(int depth) {
    waitCursorDepth = depth;
    ::SetCursor(LoadCursorA(nullptr, depth > 0 ? IDC_WAIT : IDC_ARROW));
}

// The condition is tested only between messages and GetMessageA blocks, so whoever makes it true
// outside a dispatched message must also post one. The answer is false when the loop ended for
// another reason.
bool RunMessagesUntil(const std::function<bool()>& done) {
    MSG message{};
    while (!done()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageA has consumed the quit request; posting it again lets the enclosing loops
            // end too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got == -1) {
            return false;
        }
        DispatchAndThrow(message);
    }
    return true;
}

void RunMessagesFor(uint32_t ms) {
    // The sum is made in 64 bits, so a large wait does not wrap. With 0 ms the loop body does not
    // run and no message is dispatched.
    const ULONGLONG deadline = GetTickCount64() + ms;
    MSG message{};
    // The deadline is checked after every message: a window that is never done painting keeps
    // the queue from running empty.
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Sleeps until input arrives or the remaining time is over. The remainder is above
            // zero here and at most ms, so it fits a DWORD.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                      QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchAndThrow(message);
    }
}

Win32DialogWindow::Win32DialogWindow(const DialogTemplate& dialog, Window* owner,
                                     DialogEvents* events)
    : templateId_(dialog.id), owner_(owner), events_(events) {
    // The object travels as the creation parameter and comes back as lParam of WM_INITDIALOG,
    // which is sent before this call returns.
    hwnd_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog.id),
                               HandleOf(owner), &DialogProc, reinterpret_cast<LPARAM>(this));
    ThrowKeptException();
    // A failed creation leaves a null handle, which the other methods check for: such a window
    // counts as hidden and disabled, and RunModal answers cancel.
    if (hwnd_ == nullptr) {
        return;
    }
    for (const ControlTemplate& item : dialog.controls) {
        // An item without an id could not be found by GetControl, so it gets no wrapper and keeps
        // the system's default drawing.
        if (item.id != kNoControlId) {
            controls_.push_back(std::make_unique<Win32Control>(hwnd_, item));
        }
    }
    if ((dialog.style & dialog_style::kVisible) != 0) {
        CenterOverOwner();  // a main window comes up in the middle of the screen
    }
}

Win32DialogWindow::~Win32DialogWindow() {
    if (hwnd_ != nullptr) {
        // DestroyWindow sends messages before it returns; with the slot cleared, DialogProc
        // ignores them instead of calling into an object being destroyed.
        SetWindowLongPtrA(hwnd_, DWLP_USER, 0);
        DestroyWindow(hwnd_);
    }
    controls_.clear();
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
}

INT_PTR CALLBACK Win32DialogWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        return TRUE;
    }
    auto* window = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    // The slot is empty for messages that precede WM_INITDIALOG, such as WM_SETFONT, and for those
    // sent during destruction.
    if (window == nullptr) {
        return FALSE;
    }
    return KeepingExceptions<INT_PTR>(TRUE,
                                      [&] { return window->Handle(message, wParam, lParam); });
}

Win32Control* Win32DialogWindow::ControlOf(HWND child) const {
    for (const auto& control : controls_) {
        if (control->hwnd() == child) {
            return control.get();
        }
    }
    return nullptr;
}

INT_PTR Win32DialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Button clicks and the dialog manager's Enter and Escape; edit notifications are
            // not commands.
            if (HIWORD(wParam) == BN_CLICKED && events_ != nullptr) {
                // Enter and Escape come from the dialog manager with notification code 0, the
                // value of BN_CLICKED, and so pass the same test as a click.
                events_->OnCommand(LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        // Closing is only reported as a cancel command; the window stays until its user hides or
        // destroys it. TRUE keeps the default dialog procedure from acting on it as well.
        case WM_CLOSE:
            if (events_ != nullptr) {
                events_->OnCommand(kIdCancel);
            }
            return TRUE;
        case WM_CTLCOLORSTATIC:
            if (const Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
                // For this message the dialog procedure returns the brush itself, not a handled
                // flag; FALSE below selects the default colours.
                return reinterpret_cast<INT_PTR>(
                    control->PaintColours(reinterpret_cast<HDC>(wParam)));
            }
            return FALSE;
        case WM_SETCURSOR:
            if (waitCursorDepth > 0) {
                ::SetCursor(LoadCursorA(nullptr, IDC_WAIT));
                // Here the return value only says "handled", and the message's real result goes
                // through DWLP_MSGRESULT. TRUE there stops a child control from setting its own
                // cursor afterwards.
                SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void Win32DialogWindow::SetCaption(const std::string& caption) {
    if (hwnd_ != nullptr) {
        SetWindowTextA(hwnd_, caption.c_str());
    }
}

std::string Win32DialogWindow::GetCaption() const {
    return WindowText(hwnd_);
}

void Win32DialogWindow::Show(bool show) {
    if (hwnd_ != nullptr) {
        ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    }
}

bool Win32DialogWindow::IsVisible() const {
    return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE;
}

void Win32DialogWindow::Enable(bool enable) {
    if (hwnd_ != nullptr) {
        EnableWindow(hwnd_, enable ? TRUE : FALSE);
    }
}

bool Win32DialogWindow::IsEnabled() const {
    return hwnd_ != nullptr && IsWindowEnabled(hwnd_) != FALSE;
}

void Win32DialogWindow::SetSystemMenu(bool present) {
    if (hwnd_ == nullptr) {
        return;
    }
    LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    style = present ? (style | WS_SYSMENU) : (style & ~static_cast<LONG_PTR>(WS_SYSMENU));
    SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
    // The frame is cached, so a changed style shows only after SWP_FRAMECHANGED. The other flags
    // make the call ignore the zero position and size.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32DialogWindow::HasSystemMenu() const {
    return hwnd_ != nullptr && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_SYSMENU) != 0;
}

Rect Win32DialogWindow::GetWindowRect() const {
    RECT rect{};
    if (hwnd_ == nullptr || !::GetWindowRect(hwnd_, &rect)) {
        return {};
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32DialogWindow::SetWindowSize(int width, int height) {
    if (hwnd_ != nullptr) {
        SetWindowPos(hwnd_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32DialogWindow::CenterOverOwner() {
    if (hwnd_ == nullptr) {
        return;
    }
    RECT over{};
    const HWND ownerWindow = HandleOf(owner_);
    if (ownerWindow == nullptr || !IsWindowVisible(ownerWindow) ||
        !::GetWindowRect(ownerWindow, &over)) {
        // Without a visible owner the work area is used, which is the primary screen less the
        // taskbar.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
    }
    const Rect own = GetWindowRect();
    // Half the spare room goes on each side: over an owner from 100 to 900, a window 300 wide
    // starts at 100 + (800 - 300) / 2 = 350. One 1000 wide starts at 0 and overhangs both sides
    // equally.
    SetWindowPos(hwnd_, nullptr, over.left + (over.right - over.left - own.width()) / 2,
                 over.top + (over.bottom - over.top - own.height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogWindow::BringToForeground() {
    if (hwnd_ != nullptr) {
        SetForegroundWindow(hwnd_);
    }
}

void Win32DialogWindow::Activate() {
    if (hwnd_ != nullptr) {
        // Handle leaves this message to the default dialog procedure, which returns the focus to
        // the control that last had it.
        SendMessageA(hwnd_, WM_ACTIVATE, WA_ACTIVE, 0);
    }
}

void Win32DialogWindow::RepaintNow() {
    if (hwnd_ != nullptr) {
        RedrawWindow(hwnd_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void Win32DialogWindow::SetIcon(int imageId) {
    if (hwnd_ == nullptr) {
        return;
    }
    // Loaded without LR_SHARED, so the icon belongs to this object, which must destroy it.
    const HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(imageId), IMAGE_ICON,
                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return;
    }
    // The window gets the new icon before the old one is destroyed, so it does not refer to a dead
    // handle in between.
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
    icon_ = icon;
}

int Win32DialogWindow::RunModal() {
    if (hwnd_ == nullptr) {
        return kIdCancel;
    }
    const HWND ownerWindow = HandleOf(owner_);
    // An owner that was already disabled, perhaps by another modal dialog, is left alone and not
    // enabled at the end.
    const bool ownerEnabled = ownerWindow != nullptr && IsWindowEnabled(ownerWindow) != FALSE;
    if (ownerEnabled) {
        EnableWindow(ownerWindow, FALSE);
    }
    if (!IsWindowVisible(hwnd_)) {
        CenterOverOwner();  // a modal dialog comes up over its owner
        ShowWindow(hwnd_, SW_SHOW);
    }
    modalRunning_ = true;
    // This stays the answer when the loop ends without EndModal, as on WM_QUIT.
    modalResult_ = kIdCancel;
    RunMessagesUntil([this] { return !modalRunning_; });
    modalRunning_ = false;
    // The owner is enabled before this window hides, so that it becomes the active window again.
    if (ownerEnabled) {
        EnableWindow(ownerWindow, TRUE);
    }
    ShowWindow(hwnd_, SW_HIDE);
    return modalResult_;
}

// Only records the result and stops the loop; hiding the window and enabling the owner happen in
// RunModal once its loop has returned.
void Win32DialogWindow::EndModal(int result) {
    modalResult_ = result;
    modalRunning_ = false;
    if (hwnd_ != nullptr) {
        PostMessageA(hwnd_, WM_NULL, 0, 0);  // wakes the modal loop
    }
}

}  // namespace platform
