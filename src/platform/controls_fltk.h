/*
 * Declares a control that keeps much of its state in its own members and reaches its FLTK widget
 * through a plain pointer. Id, kind, style, text colour, tooltip and progress values are answered
 * straight from those members. FltkStaticText replaces the drawing and event handling of a plain
 * box and takes its colour, underline, events and cursor as public fields. FltkControl holds a
 * typed pointer for that class beside the general one.
 */
#pragma once

// Controls of the FLTK backend: one Control over one FLTK widget of the matching kind.

#include <FL/Fl_Box.H>
#include <FL/Fl_Widget.H>

#include <memory>
#include <string>

#include "platform/progress_bar_model.h"
#include "platform/window.h"

class Fl_RGB_Image;

namespace platform {

class FltkDialogWindow;

// Static text that draws itself in a colour, optionally underlined, and hands its raw input to
// ControlEvents when some are attached.
class FltkStaticText : public Fl_Box {
  public:
    FltkStaticText(int x, int y, int width, int height, uint32_t style);
    void draw() override;
    int handle(int event) override;

    // Plain fields: assigning one does not repaint, so a change shows only when the widget is next
    // drawn.
    Fl_Color textColour = FL_BLACK;
    bool underline = false;
    // Never freed here; whoever attaches the events keeps them alive while the pointer is set.
    ControlEvents* events = nullptr;
    Fl_Cursor hoverCursor = FL_CURSOR_DEFAULT;

  private:
    Fl_Align Alignment() const;
    uint32_t style_;
};

class FltkControl : public Control {
  public:
    // Builds the widget inside the window's current group.
    FltkControl(FltkDialogWindow& window, const ControlTemplate& control, int x, int y, int width,
                int height);
    // Must be defined where Fl_RGB_Image is a complete type, because destroying image_ deletes one
    // and this header only forward-declares it.
    ~FltkControl() override;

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
    // Read from bar_, so the answer does not depend on FLTK storing a range.
    int GetLower() const override { return bar_.lower(); }
    int GetUpper() const override { return bar_.upper(); }
    void SetPos(int position) override;
    int GetPos() const override { return bar_.position(); }
    void SetStep(int step) override { bar_.SetStep(step); }
    void StepIt() override;
    bool HasFont() const override;
    void SetTextColour(Colour colour) override;
    Colour GetTextColour() const override { return colour_; }
    void SetUnderline(bool underline) override;
    bool IsUnderlined() const override;
    Size MeasureText(const std::string& text) const override;
    void SetCursor(CursorKind cursor) override;
    void SetTooltip(const std::string& text) override;
    std::string GetTooltip() const override { return tooltip_; }
    void SetEvents(ControlEvents* events) override;

    Fl_Widget* widget() const { return widget_; }

  private:
    void ShowBar();

    // Held by reference, so the window has to outlive the control.
    FltkDialogWindow& window_;
    int id_;
    ControlKind kind_;
    uint32_t style_;
    Fl_Widget* widget_ = nullptr;  // owned by the window's group
    // Null by default; check it before using anything specific to static text.
    FltkStaticText* text_ = nullptr;
    std::string label_;
    std::string tooltip_;
    Colour colour_;
    ProgressBarModel bar_;
    std::unique_ptr<Fl_RGB_Image> image_;
};

}  // namespace platform
