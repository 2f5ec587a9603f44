#pragma once

// Windows and controls of the window layer. A backend builds a window from a DialogTemplate; the
// window owns its controls and hands them out as borrowed pointers that live as long as it does.
// Geometry is in pixels; a control's rectangle is relative to its window's client area.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace platform {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return {red, green, blue};
}

enum class CursorKind { kArrow, kHand };

inline constexpr int kKeySpace = 32;  // key codes: printable keys are their character
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyOther = 0;

// Raw input of one control, for controls that behave on their own (the link control). Points are
// in the control's client coordinates.
class ControlEvents {
  public:
    virtual ~ControlEvents() = default;
    virtual void OnPointerMove(int x, int y) = 0;
    virtual void OnPointerLeave() = 0;
    virtual void OnButtonDown(int x, int y) = 0;
    virtual void OnButtonUp(int x, int y) = 0;
    virtual void OnFocus() = 0;
    virtual void OnKillFocus() = 0;
    // True when the key was handled; otherwise the window's default handling follows.
    virtual bool OnKeyDown(int key) = 0;
};

class Control {
  public:
    virtual ~Control() = default;

    virtual int id() const = 0;
    virtual ControlKind kind() const = 0;
    virtual uint32_t style() const = 0;  // control_style bits of the template

    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    // Position and size in the window's client coordinates.
    virtual Rect GetRect() const = 0;
    virtual void Move(const Rect& rect) = 0;
    // Redraws the control soon.
    virtual void Invalidate() = 0;

    // Progress bars; other kinds ignore these and answer 0. The position wraps from past the
    // upper bound back to the lower one, and is clamped into a new range.
    virtual void SetRange(int lower, int upper) = 0;
    virtual int GetLower() const = 0;
    virtual int GetUpper() const = 0;
    virtual void SetPos(int position) = 0;
    virtual int GetPos() const = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;

    // Text drawing of static text: colour, underline and the text's extent in the control's
    // font. HasFont is false for kinds that draw no text.
    virtual bool HasFont() const = 0;
    virtual void SetTextColour(Colour colour) = 0;
    virtual Colour GetTextColour() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderlined() const = 0;
    virtual Size MeasureText(const std::string& text) const = 0;

    virtual void SetCursor(CursorKind cursor) = 0;
    virtual void SetTooltip(const std::string& text) = 0;  // empty removes it
    virtual std::string GetTooltip() const = 0;

    // Delivers this control's raw input to `events` (borrowed; none detaches).
    virtual void SetEvents(ControlEvents* events) = 0;
};

// Commands of a dialog: button ids, kIdOk for Enter and kIdCancel for Escape or the close box.
class DialogEvents {
  public:
    virtual ~DialogEvents() = default;
    virtual void OnCommand(int id) = 0;
};

class Window {
  public:
    virtual ~Window() = default;

    virtual int templateId() const = 0;
    virtual Window* owner() const = 0;  // borrowed, may be none
    // The control with this id, or none. Borrowed; lives as long as the window.
    virtual Control* GetControl(int id) = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string GetCaption() const = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() const = 0;
    // The system menu and with it the close box.
    virtual void SetSystemMenu(bool present) = 0;
    virtual bool HasSystemMenu() const = 0;

    // The outer rectangle in screen coordinates.
    virtual Rect GetWindowRect() const = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    // Centres the window over its owner, or over the screen without one.
    virtual void CenterOverOwner() = 0;
    virtual void BringToForeground() = 0;
    // Tells the window it became active (not by a click); it takes the keyboard focus.
    virtual void Activate() = 0;
    // Draws the window now, without waiting for the event loop.
    virtual void RepaintNow() = 0;
    virtual void SetIcon(int imageId) = 0;

    // Shows the window modally and blocks until EndModal; answers EndModal's result.
    virtual int RunModal() = 0;
    virtual void EndModal(int result) = 0;
};

// The control with this id among a window's owned controls, or none; kNoControlId never matches.
template <typename OwnedControl>
OwnedControl* FindControlById(const std::vector<std::unique_ptr<OwnedControl>>& controls, int id) {
    if (id == kNoControlId) {
        return nullptr;
    }
    for (const auto& control : controls) {
        if (control->id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

}  // namespace platform
