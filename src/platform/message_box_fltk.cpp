#include "platform/message_box_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

namespace platform {

namespace {

void MarkIcon(MessageIcon icon) {
    Fl_Widget* mark = fl_message_icon();
    switch (icon) {
        case MessageIcon::kError:
            mark->label("X");
            mark->color(FL_RED);
            break;
        case MessageIcon::kQuestion:
            mark->label("?");
            mark->color(FL_BLUE);
            break;
        case MessageIcon::kInformation:
            mark->label("i");
            mark->color(FL_BLUE);
            break;
        case MessageIcon::kWarning:
            mark->label("!");
            mark->color(FL_YELLOW);
            break;
        case MessageIcon::kNone:
            mark->label("");
            mark->color(FL_BACKGROUND_COLOR);
            break;
    }
    mark->labelcolor(icon == MessageIcon::kWarning ? FL_BLACK : FL_WHITE);
}

}  // namespace

MessageAnswer FltkMessageBoxes::Show(Window*, const std::string& text, const std::string& caption,
                                     MessageIcon icon, MessageButtons buttons) {
    fl_message_title(caption.c_str());
    MarkIcon(icon);
    // The text is an argument, never a format.
    if (buttons == MessageButtons::kYesNo) {
        return fl_choice("%s", fl_no, fl_yes, nullptr, text.c_str()) == 1 ? MessageAnswer::kYes
                                                                          : MessageAnswer::kNo;
    }
    // fl_message labels its one button with fl_close, "Close" by default; the box's is "OK".
    fl_close = "OK";
    fl_message("%s", text.c_str());
    return MessageAnswer::kOk;
}

void FltkMessageBoxes::Beep(MessageIcon icon) {
    fl_beep(icon == MessageIcon::kWarning || icon == MessageIcon::kError ? FL_BEEP_ERROR
                                                                         : FL_BEEP_DEFAULT);
}

}  // namespace platform
