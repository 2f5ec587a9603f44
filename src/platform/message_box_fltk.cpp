/*
 * Show lays out a window around the measured text, adds an icon mark and one or two buttons, and
 * then runs FLTK's event loop itself until the window is hidden. A button, Enter, Escape and the
 * close box all go through BoxWindow::Answer, which stores the answer and hides the window; that
 * ends the loop, and Show returns the stored value. The window and its widgets live for one call,
 * so no state passes from one box to the next.
 */
#include "platform/message_box_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "platform/window.h"

namespace platform {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kMinTextWidth = 180;
constexpr int kMaxTextWidth = 480;
constexpr int kLabelInset = 3;

// The box's own window: Enter presses the focused button, or the default one when no button has
// the focus; Escape and the close box give the cancel answer.
class BoxWindow : public Fl_Window {
  public:
    // The answer starts as the cancel one, so it is valid before anything is pressed. FLTK calls a
    // window's callback for both Escape and the close box, so OnClose covers the two.
    BoxWindow(int width, int height, MessageAnswer cancelAnswer)
        : Fl_Window(width, height), answer(cancelAnswer), cancelAnswer_(cancelAnswer) {
        callback(OnClose, this);
    }

    int handle(int event) override {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            // Fl_Return_Button takes Enter as a shortcut even when another button has the focus;
            // without this search, Enter on a focused No could answer Yes.
            Fl_Widget* focused = Fl::focus();
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                if (buttons[i] == focused) {
                    Answer(answers[i]);
                    return 1;
                }
            }
            Answer(answers[defaultButton]);
            return 1;
        }
        return Fl_Window::handle(event);
    }

    void Answer(MessageAnswer given) {
        answer = given;
        hide();
    }

    // `buttons` and `answers` run in parallel: entry i of one belongs to entry i of the other, and
    // `defaultButton` indexes both. Show adds at least one button before the window is shown.
    std::vector<Fl_Button*> buttons;  // owned by the window
    std::vector<MessageAnswer> answers;
    std::size_t defaultButton = 0;
    MessageAnswer answer;

  private:
    static void OnClose(Fl_Widget*, void* data) {
        auto* box = static_cast<BoxWindow*>(data);
        box->Answer(box->cancelAnswer_);
    }
    MessageAnswer cancelAnswer_;
};

// The buttons are direct children of the BoxWindow, so window() gives that object and the downcast
// holds; `data` points to one of the static constants in Show.
void OnButton(Fl_Widget* button, void* data) {
    auto* box = static_cast<BoxWindow*>(button->window());
    box->Answer(*static_cast<const MessageAnswer*>(data));
}

struct Mark {
    const char* text;
    Fl_Color colour;
    Fl_Color textColour;
};

Mark MarkOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kError:
            return {"X", FL_RED, FL_WHITE};
        case MessageIcon::kQuestion:
            return {"?", FL_BLUE, FL_WHITE};
        case MessageIcon::kInformation:
            return {"i", FL_BLUE, FL_WHITE};
        case MessageIcon::kWarning:
            return {"!", FL_YELLOW, FL_BLACK};
        case MessageIcon::kNone:
            break;
    }
    return {nullptr, FL_BACKGROUND_COLOR, FL_BLACK};
}

// The window the box belongs to: the owner when it is shown, else the modal window, else the
// window with the keyboard focus, else none (the box is then centred on the screen).
Rect OwnerRect(Window* owner) {
    if (owner != nullptr && owner->IsVisible()) {
        return owner->GetWindowRect();
    }
    Fl_Window* window = Fl::modal();
    if (window == nullptr && Fl::focus() != nullptr) {
        window = Fl::focus()->top_window();
    }
    if (window != nullptr && window->shown() && window->visible()) {
        // Rect takes edges, not sizes: a window at x 100 that is 400 wide gives left 100 and right
        // 500.
        return {window->x(), window->y(), window->x() + window->w(), window->y() + window->h()};
    }
    return {Fl::x(), Fl::y(), Fl::x() + Fl::w(), Fl::y() + Fl::h()};
}

}  // namespace

MessageAnswer FltkMessageBoxes::Show(Window* owner, const std::string& text,
                                     const std::string& caption, MessageIcon icon,
                                     MessageButtons buttons) {
    static constexpr MessageAnswer kOk = MessageAnswer::kOk;
    static constexpr MessageAnswer kYes = MessageAnswer::kYes;
    static constexpr MessageAnswer kNo = MessageAnswer::kNo;
    const bool question = buttons == MessageButtons::kYesNo;

    // fl_measure uses the current font, so the font is set first. `textWidth` goes in as the
    // wrapping limit and comes back as the width the text takes.
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textWidth = kMaxTextWidth;
    int textHeight = 0;
    fl_measure(text.c_str(), textWidth, textHeight, 0);
    // A left-aligned label is drawn inside a margin of its own on either side.
    textWidth = std::max(textWidth + 2 * kLabelInset, kMinTextWidth);
    textHeight = std::max(textHeight, kIconSize);
    const int buttonCount = question ? 2 : 1;
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    // Short text gets the minimum of 180, so the width is 12 + 32 + 12 + 180 + 12 = 248; two
    // buttons need only 158 + 24 = 182.
    const int width =
        std::max(kMargin + kIconSize + kMargin + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    // Escape and the close box answer No to a question; there is no other way out of it.
    BoxWindow box(width, height, question ? kNo : kOk);
    box.copy_label(caption.c_str());
    const Mark mark = MarkOf(icon);
    // Without a mark no icon box is made, but its column stays empty, since the width above counts
    // it either way.
    if (mark.text != nullptr) {
        auto* iconBox =
            new Fl_Box(FL_THIN_UP_BOX, kMargin, kMargin, kIconSize, kIconSize, mark.text);
        iconBox->color(mark.colour);
        iconBox->labelcolor(mark.textColour);
        iconBox->labelfont(FL_HELVETICA_BOLD);
        iconBox->labelsize(20);
    }
    auto* message =
        new Fl_Box(FL_NO_BOX, 2 * kMargin + kIconSize, kMargin, textWidth, textHeight, nullptr);
    message->copy_label(text.c_str());
    message->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
    // The row is right-aligned: in a question 248 wide, Yes starts at 248 - 12 - 158 = 78 and No
    // at 78 + 83 = 161, ending at 236.
    int x = width - kMargin - buttonsWidth;
    const int y = height - kMargin - kButtonHeight;
    const auto add = [&](const char* label, const MessageAnswer* answer, bool isDefault) {
        Fl_Button* button = isDefault ? new Fl_Return_Button(x, y, kButtonWidth, kButtonHeight)
                                      : new Fl_Button(x, y, kButtonWidth, kButtonHeight);
        button->label(label);
        button->callback(OnButton, const_cast<MessageAnswer*>(answer));
        if (isDefault) {
            box.defaultButton = box.buttons.size();
        }
        box.buttons.push_back(button);
        box.answers.push_back(*answer);
        x += kButtonWidth + kButtonGap;
    };
    if (question) {
        add("Yes", &kYes, true);
        add("No", &kNo, false);
    } else {
        add("OK", &kOk, true);
    }
    box.end();

    // Has to come before show(): after it, Fl::modal() would be the box itself.
    const Rect over = OwnerRect(owner);
    box.position(over.left + (over.width() - width) / 2, over.top + (over.height() - height) / 2);
    box.set_modal();
    // The focus goes back where it was when the box is answered.
    Fl_Widget* previous = Fl::focus();
    // The loop below runs other callbacks, which may delete this widget; the tracker tells whether
    // the pointer still holds.
    Fl_Widget_Tracker previousTracker(previous);
    box.show();
    box.buttons[box.defaultButton]->take_focus();
    while (box.shown()) {
        Fl::wait();
    }
    if (previous != nullptr && !previousTracker.deleted() && previous->visible_r()) {
        previous->take_focus();
    }
    return box.answer;
}

void FltkMessageBoxes::Beep(MessageIcon icon) {
    fl_beep(icon == MessageIcon::kWarning || icon == MessageIcon::kError ? FL_BEEP_ERROR
                                                                         : FL_BEEP_DEFAULT);
}

}  // namespace platform
