#include "platform/window_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>

#include "platform/images.h"

namespace platform {

namespace {

class DialogWidget : public Fl_Double_Window {
  public:
    DialogWidget(int width, int height) : Fl_Double_Window(width, height) {}

    int handle(int event) override {
        if (event == FL_SHORTCUT &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            static_cast<FltkDialogWindow*>(user_data())->PressReturn();
            return 1;
        }
        return Fl_Double_Window::handle(event);
    }
};

// The window manager's Motif hints: which functions the frame offers and which decorations it
// draws for them (window managers such as openbox draw buttons after the decorations).
struct MotifHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long kMotifFunctionsFlag = 1;
constexpr unsigned long kMotifDecorationsFlag = 2;
// Named one by one rather than as "all but": some window managers (openbox) read only the
// named form.
constexpr unsigned long kMotifMove = 4;
constexpr unsigned long kMotifClose = 32;
constexpr unsigned long kMotifDecorBorder = 2;
constexpr unsigned long kMotifDecorTitle = 8;
constexpr unsigned long kMotifDecorMenu = 16;

void SetAtomProperty(::Window xid, const char* property, const char* value, int mode) {
    Atom atom = XInternAtom(fl_display, value, False);
    XChangeProperty(fl_display, xid, XInternAtom(fl_display, property, False), XA_ATOM, 32, mode,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

void OnClose(Fl_Widget*, void* data) {
    static_cast<FltkDialogWindow*>(data)->CloseRequested();
}

}  // namespace

FltkDialogWindow::FltkDialogWindow(const DialogTemplate& dialog, Window* owner,
                                   DialogEvents* events, const FontMetrics& font, int fontSize)
    : templateId_(dialog.id),
      owner_(owner),
      events_(events),
      caption_(dialog.caption),
      style_(dialog.style),
      systemMenu_((dialog.style & dialog_style::kSystemMenu) != 0),
      fontSize_(fontSize) {
    const PixelRect client = DialogUnitsToPixels(0, 0, dialog.width, dialog.height, font);
    window_ = std::make_unique<DialogWidget>(client.width, client.height);
    window_->user_data(this);
    window_->callback(OnClose, this);
    window_->copy_label(caption_.c_str());
    window_->begin();
    for (const ControlTemplate& control : dialog.controls) {
        const PixelRect pixels =
            DialogUnitsToPixels(control.x, control.y, control.width, control.height, font);
        controls_.push_back(std::make_unique<FltkControl>(*this, control, pixels.x, pixels.y,
                                                          pixels.width, pixels.height));
    }
    window_->end();
    if (owner_ != nullptr && (dialog.style & dialog_style::kAppWindow) == 0) {
        window_->set_non_modal();
    }
    if ((dialog.style & dialog_style::kCentre) != 0) {
        CenterOverOwner();
    }
    if ((dialog.style & dialog_style::kVisible) != 0) {
        Map();
    }
}

void FltkDialogWindow::Map() {
    const bool first = window_->shown() == 0;
    window_->show();
    if (first) {
        // Sent with the map request, before the window manager reads them to frame the window.
        ApplyFrameHints();
    }
}

void FltkDialogWindow::ApplyFrameHints() {
    const ::Window xid = fl_xid(window_.get());
    // FLTK capitalises the class; the desktop entry names it as the program is named.
    char name[] = "tarrow";
    XClassHint classHint{name, name};
    XSetClassHint(fl_display, xid, &classHint);
    // A dialog's frame neither resizes nor minimises nor maximises it.
    // A frame that moves and closes, with a border, a title and its menu: no resizing, no
    // minimise or maximise box.
    MotifHints hints{kMotifFunctionsFlag | kMotifDecorationsFlag, kMotifMove | kMotifClose,
                     kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    const Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, xid, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    if ((style_ & dialog_style::kToolWindow) != 0) {
        SetAtomProperty(xid, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY", PropModeReplace);
        SetAtomProperty(xid, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", PropModeAppend);
    }
}

FltkDialogWindow::~FltkDialogWindow() {
    window_->hide();
    controls_.clear();
}

Control* FltkDialogWindow::GetControl(int id) {
    return FindControlById(controls_, id);
}

void FltkDialogWindow::SetCaption(const std::string& caption) {
    caption_ = caption;
    window_->copy_label(caption_.c_str());
}

void FltkDialogWindow::Show(bool show) {
    if (show) {
        Map();
    } else {
        window_->hide();
    }
}

bool FltkDialogWindow::IsVisible() const {
    return window_->shown() != 0 && window_->visible() != 0;
}

void FltkDialogWindow::Enable(bool enable) {
    if (enable) {
        window_->activate();
        // The control that had the focus when the window was disabled has it again.
        if (focusBeforeDisable_ != nullptr && !focusBeforeDisable_->deleted() &&
            focusBeforeDisable_->widget() != nullptr) {
            focusBeforeDisable_->widget()->take_focus();
        }
        focusBeforeDisable_.reset();
    } else {
        if (window_->active() && Fl::focus() != nullptr && window_->contains(Fl::focus())) {
            focusBeforeDisable_ = std::make_unique<Fl_Widget_Tracker>(Fl::focus());
        }
        window_->deactivate();
    }
}

bool FltkDialogWindow::IsEnabled() const {
    return window_->active() != 0;
}

Rect FltkDialogWindow::GetWindowRect() const {
    return {window_->x(), window_->y(), window_->x() + window_->w(), window_->y() + window_->h()};
}

void FltkDialogWindow::SetWindowSize(int width, int height) {
    window_->size(width, height);
}

void FltkDialogWindow::CenterOverOwner() {
    Rect over{Fl::x(), Fl::y(), Fl::x() + Fl::w(), Fl::y() + Fl::h()};
    if (owner_ != nullptr && owner_->IsVisible()) {
        over = owner_->GetWindowRect();
    }
    window_->position(over.left + (over.width() - window_->w()) / 2,
                      over.top + (over.height() - window_->h()) / 2);
}

void FltkDialogWindow::BringToForeground() {
    if (window_->shown()) {
        window_->show();  // raises a shown window
    }
}

void FltkDialogWindow::Activate() {
    if (window_->shown()) {
        window_->show();
        // A control of the window that has the focus keeps it.
        if (Fl::focus() == nullptr || !window_->contains(Fl::focus())) {
            window_->take_focus();
        }
    }
}

void FltkDialogWindow::RepaintNow() {
    window_->redraw();
    Fl::check();
    Fl::flush();
}

void FltkDialogWindow::SetIcon(int imageId) {
    if (const Bitmap* bitmap = FindImage(imageId)) {
        icon_ =
            std::make_unique<Fl_RGB_Image>(bitmap->rgba.data(), bitmap->width, bitmap->height, 4);
        window_->icon(icon_.get());
    }
}

int FltkDialogWindow::RunModal() {
    modalRunning_ = true;
    modalResult_ = kIdCancel;
    window_->set_modal();
    if (!window_->shown()) {
        CenterOverOwner();  // a modal dialog comes up over its owner
    }
    Map();
    while (modalRunning_ && window_->shown()) {
        Fl::wait();
    }
    modalRunning_ = false;
    window_->hide();
    return modalResult_;
}

void FltkDialogWindow::EndModal(int result) {
    modalResult_ = result;
    modalRunning_ = false;
}

void FltkDialogWindow::Command(int id) {
    if (events_ != nullptr && window_->active()) {
        events_->OnCommand(id);
    }
}

void FltkDialogWindow::PressReturn() {
    for (const auto& control : controls_) {
        if (control->HasFocus() && (control->kind() == ControlKind::kPushButton ||
                                    control->kind() == ControlKind::kDefaultPushButton)) {
            Command(control->id());
            return;
        }
    }
    for (const auto& control : controls_) {
        if (control->kind() == ControlKind::kDefaultPushButton) {
            Command(control->id());
            return;
        }
    }
    Command(kIdOk);
}

void FltkDialogWindow::CloseRequested() {
    // Escape always cancels; the close box exists only with the system menu.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        Command(kIdCancel);
    } else if (systemMenu_) {
        Command(kIdCancel);
    }
}

}  // namespace platform
