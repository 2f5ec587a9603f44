/*
 * Wraps one native child window and translates both ways between it and the Control interface.
 * Outgoing calls become window messages or system calls on hwnd_. Incoming messages reach
 * SubclassProc, which passes them to Handle, and Handle turns them into ControlEvents calls. The
 * constructor finds the window and hooks it; when the window dies first, SubclassProc clears
 * hwnd_, and the methods that check it then do nothing or answer an empty value. Text colour takes
 * a detour: it is stored here and applied when PaintColours is called during painting.
 */
#include "platform/controls_win32.h"

#include <commctrl.h>

#include <vector>

#include "platform/window_win32.h"

namespace platform {

namespace {

// The system identifies a subclass by procedure and id together, so installing and removing must
// use this same value.
constexpr UINT_PTR kSubclassId = 1;

int KeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_SPACE:
            return kKeySpace;
        case VK_RETURN:
            return kKeyReturn;
        case VK_ESCAPE:
            return kKeyEscape;
        default:
            return kKeyOther;
    }
}

COLORREF ToColorRef(Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

// An id the dialog lacks leaves hwnd_ null and nothing is hooked. The hook stores `this`, so the
// object must stay at its address while the window lives.
Win32Control::Win32Control(HWND dialog, const ControlTemplate& item)
    : hwnd_(GetDlgItem(dialog, item.id)), id_(item.id), kind_(item.kind), style_(item.style) {
    if (hwnd_ != nullptr) {
        SetWindowSubclass(hwnd_, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
}

// Unhooks first, so that no later message reaches a destroyed object. After WM_NCDESTROY hwnd_ is
// already null and only the font is left to free.
Win32Control::~Win32Control() {
    if (hwnd_ != nullptr) {
        RemoveWindowSubclass(hwnd_, &SubclassProc, kSubclassId);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

// Answers 0 without a window, which callers pass on as position 0, limit 0 or no font.
LRESULT Win32Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return hwnd_ != nullptr ? SendMessageA(hwnd_, message, wParam, lParam) : 0;
}

std::string Win32Control::GetText() const {
    return WindowText(hwnd_);
}

void Win32Control::SetText(const std::string& text) {
    if (hwnd_ != nullptr) {
        SetWindowTextA(hwnd_, text.c_str());
    }
}

void Win32Control::Enable(bool enable) {
    if (hwnd_ != nullptr) {
        EnableWindow(hwnd_, enable ? TRUE : FALSE);
    }
}

bool Win32Control::IsEnabled() const {
    return hwnd_ != nullptr && IsWindowEnabled(hwnd_) != FALSE;
}

void Win32Control::Show(bool show) {
    if (hwnd_ != nullptr) {
        ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    }
}

bool Win32Control::IsVisible() const {
    // Tests the control's own visible bit. IsWindowVisible would also require visible parents, so
    // a shown control in a still hidden dialog would answer false.
    return hwnd_ != nullptr && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Control::SetFocus() {
    if (hwnd_ != nullptr) {
        ::SetFocus(hwnd_);
    }
}

bool Win32Control::HasFocus() const {
    return hwnd_ != nullptr && GetFocus() == hwnd_;
}

Rect Win32Control::GetRect() const {
    RECT rect{};
    if (hwnd_ == nullptr || !GetWindowRect(hwnd_, &rect)) {
        return {};
    }
    // Treats the RECT as two points and moves them from screen to the parent's client coordinates,
    // the system Move expects. With the client area starting at (100, 50), a screen corner of
    // (110, 70) becomes (10, 20).
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32Control::Move(const Rect& rect) {
    if (hwnd_ != nullptr) {
        MoveWindow(hwnd_, rect.left, rect.top, rect.width(), rect.height(), TRUE);
    }
}

void Win32Control::Invalidate() {
    if (hwnd_ != nullptr) {
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void Win32Control::SetRange(int lower, int upper) {
    if (IsProgressBar()) {
        Send(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
    }
}

int Win32Control::GetLower() const {
    // TRUE asks for the low limit and FALSE, as in GetUpper, for the high one.
    return IsProgressBar() ? static_cast<int>(Send(PBM_GETRANGE, TRUE)) : 0;
}

int Win32Control::GetUpper() const {
    return IsProgressBar() ? static_cast<int>(Send(PBM_GETRANGE, FALSE)) : 0;
}

void Win32Control::SetPos(int position) {
    if (IsProgressBar()) {
        Send(PBM_SETPOS, static_cast<WPARAM>(position));
    }
}

int Win32Control::GetPos() const {
    return IsProgressBar() ? static_cast<int>(Send(PBM_GETPOS)) : 0;
}

void Win32Control::SetStep(int step) {
    if (IsProgressBar()) {
        Send(PBM_SETSTEP, static_cast<WPARAM>(step));
    }
}

void Win32Control::StepIt() {
    if (IsProgressBar()) {
        Send(PBM_STEPIT);
    }
}

bool Win32Control::HasFont() const {
    // WM_GETFONT answers null while a control uses the system font, so this is true only after a
    // font has been set.
    return DrawsText(kind_) && Send(WM_GETFONT) != 0;
}

void Win32Control::SetTextColour(Colour colour) {
    colour_ = colour;
    colourSet_ = true;
    Invalidate();
}

// Null until SetTextColour has been called. The brush belongs to the system and must not be
// deleted by the caller.
HBRUSH Win32Control::PaintColours(HDC dc) const {
    if (!colourSet_) {
        return nullptr;
    }
    SetTextColor(dc, ToColorRef(colour_));
    // Keeps the text from painting its own background box over the brush's fill.
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Copies the description of the font now in use and changes only the underline, so face and size
// stay. On any failure the old font and underline_ remain as they were.
void Win32Control::SetUnderline(bool underline) {
    const HFONT current = reinterpret_cast<HFONT>(Send(WM_GETFONT));
    LOGFONTA description{};
    if (current == nullptr || GetObjectA(current, sizeof description, &description) == 0) {
        return;
    }
    description.lfUnderline = underline ? TRUE : FALSE;
    const HFONT replacement = CreateFontIndirectA(&description);
    if (replacement == nullptr) {
        return;
    }
    // The control uses the handle it is given without copying it, so it must receive the new font
    // before the old one is deleted. On the first call font_ is null and the dialog's own font,
    // not owned here, is left alone.
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(replacement), TRUE);
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    font_ = replacement;
    underline_ = underline;
}

Size Win32Control::MeasureText(const std::string& text) const {
    if (hwnd_ == nullptr) {
        return {};
    }
    const HDC dc = GetDC(hwnd_);
    if (dc == nullptr) {
        return {};
    }
    // A fresh device context has the system font selected; without this the extent would be
    // measured in the wrong font. The previous object goes back before the context is released.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(hwnd_, dc);
    return {extent.cx, extent.cy};
}

void Win32Control::SetTooltip(const std::string& text) {
    tooltip_ = text;
    if (hwnd_ == nullptr) {
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(hwnd_);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // Parent and uId together identify the tool, so the same structure serves to delete the old
    // entry and to add the new one.
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    if (tooltipWindow_ != nullptr) {
        // Removed before the empty check, so that an empty text takes the tooltip away.
        SendMessageA(tooltipWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (text.empty()) {
        return;
    }
    if (tooltipWindow_ == nullptr) {
        tooltipWindow_ = CreateWindowExA(
            WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(hwnd_), nullptr,
            GetModuleHandleA(nullptr), nullptr);
    }
    // lpszText points to non-const characters, hence a writable, terminated copy.
    std::vector<char> textCopy(tooltip_.begin(), tooltip_.end());
    textCopy.push_back('\0');
    tool.lpszText = textCopy.data();
    SendMessageA(tooltipWindow_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CALLBACK Win32Control::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR /*id*/, DWORD_PTR self) {
    auto* control = reinterpret_cast<Win32Control*>(self);
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message of a window: unhook and forget the handle now, then let
        // the default processing finish.
        RemoveWindowSubclass(hwnd, &SubclassProc, kSubclassId);
        control->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    const bool handled =
        KeepingExceptions(true, [&] { return control->Handle(message, wParam, lParam, result); });
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

bool Win32Control::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Checked before events_, so the hand cursor also works on a control without events.
    if (message == WM_SETCURSOR && cursor_ == CursorKind::kHand) {
        ::SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // IDC_HAND
        result = TRUE;
        return true;
    }
    if (events_ == nullptr) {
        return false;
    }
    // The halves are signed: 0xFFFB must become -5, not 65531, when the pointer is left of or
    // above the client area. Only the mouse cases use them.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
        case WM_NCHITTEST:
            result = HTCLIENT;  // a static text would let the pointer through otherwise
            return true;
        case WM_MOUSEMOVE:
            // A leave request is used up by one WM_MOUSELEAVE, which resets the flag so that the
            // next move asks again. A failed request leaves it false and is retried on the next
            // move.
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd_, 0};
                trackingLeave_ = TrackMouseEvent(&track) != FALSE;
            }
            events_->OnPointerMove(x, y);
            return true;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            events_->OnPointerLeave();
            return true;
        case WM_LBUTTONDOWN:
            events_->OnButtonDown(x, y);
            return true;
        case WM_LBUTTONUP:
            events_->OnButtonUp(x, y);
            return true;
        case WM_SETFOCUS:
            events_->OnFocus();
            // Reported as unhandled, so the control's own focus processing still runs.
            return false;
        case WM_KILLFOCUS:
            events_->OnKillFocus();
            return false;
        case WM_KEYDOWN:
            return events_->OnKeyDown(KeyOf(wParam));
        default:
            return false;
    }
}

}  // namespace platform
