#pragma once

// Controls of the Win32 backend: one Control over one child window of a dialog made from a
// dialog resource. Only this folder includes this header.

#include <windows.h>

#include <string>

#include "platform/window.h"

namespace platform {

class Win32Control : public Control {
  public:
    // `dialog` is the window that holds control `item.id`; the child window is found in it.
    Win32Control(HWND dialog, const ControlTemplate& item);
    ~Win32Control() override;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    int id() const override { return id_; }
    ControlKind kind() const override { return kind_; }
    uint32_t style() const override { return style_; }

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void Show(bool show) override;
    bool IsVisible() const override;
    void SetFocus() override;
    bool HasFocus() const override;
    Rect GetRect() const override;
    void Move(const Rect& rect) override;
    void Invalidate() override;

    void SetRange(int lower, int upper) override;
    int GetLower() const override;
    int GetUpper() const override;
    void SetPos(int position) override;
    int GetPos() const override;
    void SetStep(int step) override;
    void StepIt() override;

    bool HasFont() const override;
    void SetTextColour(Colour colour) override;
    Colour GetTextColour() const override { return colour_; }
    void SetUnderline(bool underline) override;
    bool IsUnderlined() const override { return underline_; }
    Size MeasureText(const std::string& text) const override;

    void SetCursor(CursorKind cursor) override { cursor_ = cursor; }
    void SetTooltip(const std::string& text) override;
    std::string GetTooltip() const override { return tooltip_; }
    void SetEvents(ControlEvents* events) override { events_ = events; }

    HWND hwnd() const { return hwnd_; }
    // The dialog's answer to WM_CTLCOLORSTATIC for this control: a brush with the text colour
    // set on `dc`, or none for the system's colours.
    HBRUSH PaintColours(HDC dc) const;

  private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    // Answers true when the message was handled, with its result in `result`.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool IsProgressBar() const { return kind_ == ControlKind::kProgressBar; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HWND hwnd_;
    int id_;
    ControlKind kind_;
    uint32_t style_;
    Colour colour_{};
    bool colourSet_ = false;
    bool underline_ = false;
    HFONT font_ = nullptr;  // owned; the underlined or plain copy of the dialog font
    CursorKind cursor_ = CursorKind::kArrow;
    HWND tooltipWindow_ = nullptr;  // destroyed with the dialog it belongs to
    std::string tooltip_;
    ControlEvents* events_ = nullptr;  // borrowed
    bool trackingLeave_ = false;
};

}  // namespace platform
