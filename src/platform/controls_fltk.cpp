/*
 * Builds dialog controls out of FLTK widgets: an FltkControl makes the one widget that suits its
 * template's kind, then passes text, state, place and colour on to it. Static text has its own box
 * class, which draws itself and hands pointer, focus and key events to a ControlEvents object once
 * one is set. A button press goes through a callback to the dialog window's Command with the
 * control's id. Progress values are kept in bar_ and copied to the widget after each change.
 * Widgets point at label text and images that the control holds, so the control must outlive their
 * drawing.
 */
#include "platform/controls_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "platform/images.h"
#include "platform/window_fltk.h"

namespace platform {

namespace {

constexpr int kUnderlineGap = 1;  // pixels between the baseline and the underline

// FLTK numbers a printable key by its unshifted ASCII character, so the A key arrives as 97 and
// passes through unchanged. Both Enter keys become one code.
int KeyCode(int fltkKey) {
    if (fltkKey == FL_Enter || fltkKey == FL_KP_Enter) {
        return kKeyReturn;
    }
    if (fltkKey == FL_Escape) {
        return kKeyEscape;
    }
    if (fltkKey >= 32 && fltkKey < 127) {
        return fltkKey;
    }
    return kKeyOther;
}

// The data is the control that the constructor registered. The casts are unchecked, so the window
// directly around the widget must carry its FltkDialogWindow as user data.
void OnButton(Fl_Widget*, void* data) {
    auto* control = static_cast<FltkControl*>(data);
    auto* window = static_cast<FltkDialogWindow*>(control->widget()->window()->user_data());
    window->Command(control->id());
}

}  // namespace

FltkStaticText::FltkStaticText(int x, int y, int width, int height, uint32_t style)
    : Fl_Box(FL_FLAT_BOX, x, y, width, height, nullptr), style_(style) {}

// An axis without a flag is centred in FLTK, so centring means leaving flags out: style 0 gives
// top left, while kCenterImage drops the top flag and kCenter drops both side flags.
Fl_Align FltkStaticText::Alignment() const {
    Fl_Align align = FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP;
    align |= (style_ & control_style::kCenterImage) != 0 ? 0 : FL_ALIGN_TOP;
    if ((style_ & control_style::kCenter) == 0) {
        align |= (style_ & control_style::kRight) != 0 ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT;
    }
    return align;
}

void FltkStaticText::draw() {
    draw_box();
    if (label() == nullptr) {
        return;
    }
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? textColour : fl_inactive(textColour));
    fl_draw(label(), x(), y(), w(), h(), Alignment(), nullptr, 0);
    if (underline) {
        int width = 0;
        int height = 0;
        // A width of 0 on entry measures the text unwrapped; the last 0 treats "@" as plain text,
        // matching the fl_draw call above.
        fl_measure(label(), width, height, 0);
        int left = x();
        if ((style_ & control_style::kRight) != 0) {
            left = x() + w() - width;
        } else if ((style_ & control_style::kCenter) != 0) {
            left = x() + (w() - width) / 2;
        }
        // The line sits under the first row of text: with y 10, font height 16 and descent 4 it is
        // drawn at 23.
        const int baseline = y() + fl_height() - fl_descent() + kUnderlineGap;
        fl_line(left, baseline, left + std::min(width, w()) - 1, baseline);
    }
}

// Without an events object this is a plain box. With one, the returned 1 claims the event, which
// FLTK needs before it sends the moves, drags and release that follow. Positions are passed on
// relative to the box.
int FltkStaticText::handle(int event) {
    if (events == nullptr) {
        return Fl_Box::handle(event);
    }
    const int px = Fl::event_x() - x();
    const int py = Fl::event_y() - y();
    switch (event) {
        case FL_ENTER:
            if (window() != nullptr) {
                window()->cursor(hoverCursor);
            }
            events->OnPointerMove(px, py);
            return 1;
        case FL_MOVE:
        case FL_DRAG:
            events->OnPointerMove(px, py);
            return 1;
        case FL_LEAVE:
            if (window() != nullptr) {
                window()->cursor(FL_CURSOR_DEFAULT);
            }
            events->OnPointerLeave();
            return 1;
        case FL_PUSH:
            events->OnButtonDown(px, py);
            return 1;
        case FL_RELEASE:
            // FLTK sends the release to the widget that was pressed, wherever the pointer is by
            // then, so dragging off the text before letting go cancels the click.
            if (Fl::event_inside(this)) {
                events->OnButtonUp(px, py);
            }
            return 1;
        case FL_FOCUS:
            events->OnFocus();
            return 1;
        case FL_UNFOCUS:
            events->OnKillFocus();
            return 1;
        case FL_KEYBOARD:
            // A key the handler declines returns 0, so FLTK can offer it elsewhere.
            return events->OnKeyDown(KeyCode(Fl::event_key())) ? 1 : 0;
        default:
            return Fl_Box::handle(event);
    }
}

FltkControl::FltkControl(FltkDialogWindow& window, const ControlTemplate& control, int x, int y,
                         int width, int height)
    : window_(window),
      id_(control.id),
      kind_(control.kind),
      style_(control.style),
      label_(control.text) {
    switch (kind_) {
        case ControlKind::kStaticText:
            text_ = new FltkStaticText(x, y, width, height, style_);
            widget_ = text_;
            break;
        case ControlKind::kEdit: {
            auto* input = new Fl_Input(x, y, width, height);
            if ((style_ & control_style::kReadOnly) != 0) {
                // Read-only fields look it: the dialog's own grey instead of an input's white.
                input->readonly(1);
                input->color(FL_BACKGROUND_COLOR);
            }
            input->value(label_.c_str());
            input->textsize(window.textSize());
            widget_ = input;
            break;
        }
        case ControlKind::kPushButton:
        case ControlKind::kDefaultPushButton: {
            Fl_Button* button = kind_ == ControlKind::kDefaultPushButton
                                    ? new Fl_Return_Button(x, y, width, height)
                                    : new Fl_Button(x, y, width, height);
            // The callback keeps this address, so the control must stay where it was built while
            // the button lives.
            button->callback(OnButton, this);
            widget_ = button;
            break;
        }
        case ControlKind::kPicture:
        case ControlKind::kIcon: {
            auto* box = new Fl_Box(FL_NO_BOX, x, y, width, height, nullptr);
            if (const Bitmap* bitmap = FindImage(control.resource)) {
                // The image refers to the bitmap's pixels without copying them, so they must
                // outlive it. An unknown resource leaves the box empty.
                image_ = std::make_unique<Fl_RGB_Image>(bitmap->rgba.data(), bitmap->width,
                                                        bitmap->height, 4);
                // A picture fills its control, whose size follows the dialog font, so the
                // banner spans the dialog whatever the font's size.
                if (kind_ == ControlKind::kPicture &&
                    (bitmap->width != width || bitmap->height != height)) {
                    // The scaled copy is complete before reset destroys the image it was made
                    // from.
                    image_.reset(static_cast<Fl_RGB_Image*>(image_->copy(width, height)));
                }
                box->image(image_.get());
                box->align(kind_ == ControlKind::kPicture ? FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT
                                                          : FL_ALIGN_INSIDE | FL_ALIGN_CENTER);
            }
            widget_ = box;
            break;
        }
        case ControlKind::kEtchedHorizontal:
            // An etched line needs a pixel for each of its two edges, so a height of 0 or 1
            // becomes 2.
            widget_ = new Fl_Box(FL_THIN_DOWN_FRAME, x, y, width, std::max(height, 2), nullptr);
            break;
        case ControlKind::kProgressBar: {
            auto* progress = new Fl_Progress(x, y, width, height);
            progress->selection_color(FL_DARK_BLUE);
            widget_ = progress;
            ShowBar();
            break;
        }
    }
    widget_->labelsize(window.textSize());
    if ((style_ & control_style::kNoTabStop) != 0) {
        widget_->clear_visible_focus();
    }
    // An edit shows its text as its value, and a progress bar would draw a label across itself.
    if (kind_ != ControlKind::kEdit && kind_ != ControlKind::kProgressBar) {
        widget_->label(label_.c_str());
    }
}

// Frees the image but not the widget, which belongs to the FLTK group that was current when it was
// made.
FltkControl::~FltkControl() = default;

// An edit is asked directly, since typing does not update label_.
std::string FltkControl::GetText() const {
    if (kind_ == ControlKind::kEdit) {
        const char* value = static_cast<Fl_Input*>(widget_)->value();
        return value != nullptr ? value : "";
    }
    return label_;
}

void FltkControl::SetText(const std::string& text) {
    // The widget holds a pointer into label_, and assigning may move its buffer, so the label is
    // set again below.
    label_ = text;
    if (kind_ == ControlKind::kEdit) {
        static_cast<Fl_Input*>(widget_)->value(label_.c_str());
    } else if (kind_ != ControlKind::kProgressBar) {
        widget_->label(label_.c_str());
    }
    Invalidate();
}

void FltkControl::Enable(bool enable) {
    if (enable) {
        widget_->activate();
    } else {
        widget_->deactivate();
    }
}

// Reports the control's own flag; a disabled parent does not change it.
bool FltkControl::IsEnabled() const {
    return widget_->active() != 0;
}

void FltkControl::Show(bool show) {
    if (show) {
        widget_->show();
    } else {
        widget_->hide();
    }
    // The whole window is redrawn so that the area behind a hidden control is painted again.
    widget_->window()->redraw();
}

bool FltkControl::IsVisible() const {
    return widget_->visible() != 0;
}

void FltkControl::SetFocus() {
    widget_->take_focus();
}

bool FltkControl::HasFocus() const {
    return Fl::focus() == widget_;
}

// Right and bottom lie one past the last pixel: x 10 and width 50 give 10 and 60.
Rect FltkControl::GetRect() const {
    return {widget_->x(), widget_->y(), widget_->x() + widget_->w(), widget_->y() + widget_->h()};
}

void FltkControl::Move(const Rect& rect) {
    widget_->resize(rect.left, rect.top, rect.width(), rect.height());
    widget_->window()->redraw();
}

void FltkControl::Invalidate() {
    widget_->redraw();
}

void FltkControl::SetRange(int lower, int upper) {
    bar_.SetRange(lower, upper);
    ShowBar();
}

void FltkControl::SetPos(int position) {
    bar_.SetPos(position);
    ShowBar();
}

void FltkControl::StepIt() {
    bar_.StepIt();
    ShowBar();
}

void FltkControl::ShowBar() {
    // The range and position methods may be called on a control of another kind, for which the
    // cast below would be invalid.
    if (kind_ != ControlKind::kProgressBar) {
        return;
    }
    auto* progress = static_cast<Fl_Progress*>(widget_);
    progress->minimum(static_cast<float>(bar_.lower()));
    // Keeps the range from being empty: 0 to 0 is shown as 0 to 1.
    progress->maximum(static_cast<float>(std::max(bar_.upper(), bar_.lower() + 1)));
    progress->value(static_cast<float>(bar_.position()));
}

bool FltkControl::HasFont() const {
    return DrawsText(kind_);
}

void FltkControl::SetTextColour(Colour colour) {
    colour_ = colour;
    const Fl_Color fltk = fl_rgb_color(colour.red, colour.green, colour.blue);
    if (text_ != nullptr) {
        text_->textColour = fltk;
    } else {
        widget_->labelcolor(fltk);
    }
    Invalidate();
}

void FltkControl::SetUnderline(bool underline) {
    if (text_ != nullptr) {
        text_->underline = underline;
        Invalidate();
    }
}

bool FltkControl::IsUnderlined() const {
    return text_ != nullptr && text_->underline;
}

Size FltkControl::MeasureText(const std::string& text) const {
    // fl_measure uses FLTK's current font, so the widget's must be selected first. Empty text
    // still gets the height of one line.
    fl_font(widget_->labelfont(), widget_->labelsize());
    int width = 0;
    int height = 0;
    fl_measure(text.c_str(), width, height, 0);
    return {width, std::max(height, fl_height())};
}

// Takes effect when the pointer next enters the text, since that is when handle applies it.
void FltkControl::SetCursor(CursorKind cursor) {
    if (text_ != nullptr) {
        text_->hoverCursor = cursor == CursorKind::kHand ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT;
    }
}

void FltkControl::SetTooltip(const std::string& text) {
    tooltip_ = text;
    widget_->copy_tooltip(text.empty() ? nullptr : text.c_str());
}

// The events object is not owned here and must live until it is replaced or cleared with null.
// Visible focus lets the text take the keyboard, even where kNoTabStop had cleared it.
void FltkControl::SetEvents(ControlEvents* events) {
    if (text_ != nullptr) {
        text_->events = events;
        if (events != nullptr) {
            text_->set_visible_focus();
        }
    }
}

}  // namespace platform
