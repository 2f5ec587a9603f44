#include "platform/ui_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>

#include "platform/message_box.h"
#include "platform/window_fltk.h"

namespace platform {

namespace {

// The pixel size of the dialog font: an 8-point font at 96 dpi.
constexpr int kDialogFontSize = 11;

// FLTK's own chooser (the fallback where the desktop has none) follows every key typed into its
// name field: a typed folder becomes the shown folder and the field is rewritten, selected, so a
// typed absolute path is taken apart while it is typed. While the field holds an absolute path,
// keys reach the chooser only with Enter, which then takes the whole path at once; its OK button
// is ready meanwhile.
struct NameFieldGuard {
    Fl_Callback* chooserCallback = nullptr;
    void* chooserData = nullptr;
    Fl_Widget* okButton = nullptr;  // the chooser's, owned by its window
};

void OnNameField(Fl_Widget* field, void* data) {
    const auto* guard = static_cast<const NameFieldGuard*>(data);
    const char* value = static_cast<Fl_Input*>(field)->value();
    const bool typing = Fl::event() == FL_KEYBOARD || Fl::event() == FL_PASTE;
    const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    if (typing && !enter && value != nullptr && value[0] == '/') {
        if (guard->okButton != nullptr) {
            guard->okButton->activate();
        }
        return;
    }
    guard->chooserCallback(field, guard->chooserData);
}

// The first widget of type T in `group` and the groups inside it, or none.
template <typename T>
T* FindWidget(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
        if (Fl_Group* inner = child->as_group()) {
            if (T* found = FindWidget<T>(*inner)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Runs once the chooser is shown: guards the name field of FLTK's chooser window when it is the
// one showing (the desktop's chooser is no FLTK window and is left alone).
struct ChooserWatch {
    std::string title;
    NameFieldGuard guard;
};

void GuardChooserNameField(void* data) {
    auto* watch = static_cast<ChooserWatch*>(data);
    for (Fl_Window* window = Fl::first_window(); window != nullptr;
         window = Fl::next_window(window)) {
        if (window->label() == nullptr || watch->title != window->label()) {
            continue;
        }
        Fl_File_Input* field = FindWidget<Fl_File_Input>(*window);
        if (field != nullptr && field->callback() != OnNameField) {
            watch->guard = {field->callback(), field->user_data(),
                            FindWidget<Fl_Return_Button>(*window)};
            field->callback(OnNameField, &watch->guard);
        }
        return;
    }
}

}  // namespace

bool OpenFltkDisplay() {
    if (fl_display != nullptr) {
        return true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    fl_open_display(display);
    return true;
}

FltkUi::FltkUi() : fontSize_(kDialogFontSize) {
    fl_open_display();
    // The class task bars match with the desktop entry's StartupWMClass.
    Fl_Window::default_xclass("tarrow");
    // The file choosers are the desktop's own (GTK's, loaded at run time when it is installed),
    // with FLTK's chooser where there is none or the user's FLTK options turn it off.
    Fl::visual(FL_DOUBLE | FL_INDEX);
    FL_NORMAL_SIZE = fontSize_;
    fl_font(FL_HELVETICA, fontSize_);
    font_.averageWidth = AverageWidthFromSample(static_cast<int>(fl_width(kAverageWidthSample)));
    font_.height = fl_height();
}

FltkUi::~FltkUi() {
    for (const auto& entry : timers_) {
        Fl::remove_timeout(OnTimer, entry.second.get());
    }
}

std::unique_ptr<Window> FltkUi::CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                                   DialogEvents* events) {
    return std::make_unique<FltkDialogWindow>(dialog, owner, events, font_, fontSize_);
}

std::optional<std::string> FltkUi::ChooseFile(const FileDialogRequest& request, bool save) {
    for (;;) {
        Fl_Native_File_Chooser chooser(save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                            : Fl_Native_File_Chooser::BROWSE_FILE);
        chooser.title(request.title.c_str());
        const std::string filter = ChooserFilter(request.filter);
        chooser.filter(filter.c_str());
        if (!request.initialName.empty()) {
            chooser.preset_file(request.initialName.c_str());
        }
        // The folder of the last choice, else the working folder; GTK's would be "Recently Used".
        if (folder_.empty()) {
            char working[PATH_MAX];
            if (getcwd(working, sizeof working) != nullptr) {
                folder_ = working;
            }
        }
        chooser.directory(folder_.c_str());
        ChooserWatch watch{request.title, {}};
        Fl::add_timeout(0.0, GuardChooserNameField, &watch);
        const int shown = chooser.show();
        Fl::remove_timeout(GuardChooserNameField, &watch);
        if (shown != 0 || chooser.filename() == nullptr || std::strlen(chooser.filename()) == 0) {
            return std::nullopt;
        }
        std::string path = chooser.filename();
        folder_ = path.substr(0, path.rfind('/') + 1);
        if (save) {
            path = WithDefaultExtension(path, request.defaultExtension);
        }
        if (request.mustExist && access(path.c_str(), F_OK) != 0) {
            MessageBoxes().Show(nullptr,
                                path + "\nFile not found.\nCheck the file name and try again.",
                                request.title, MessageIcon::kWarning, MessageButtons::kOk);
            continue;
        }
        return path;
    }
}

std::optional<std::string> FltkUi::OpenFileDialog(Window*, const FileDialogRequest& request) {
    return ChooseFile(request, false);
}

std::optional<std::string> FltkUi::SaveFileDialog(Window*, const FileDialogRequest& request) {
    return ChooseFile(request, true);
}

void FltkUi::BeginWaitCursor() {
    if (waitDepth_++ == 0) {
        for (Fl_Window* window = Fl::first_window(); window != nullptr;
             window = Fl::next_window(window)) {
            window->cursor(FL_CURSOR_WAIT);
        }
        Fl::flush();
    }
}

void FltkUi::EndWaitCursor() {
    if (waitDepth_ > 0 && --waitDepth_ == 0) {
        for (Fl_Window* window = Fl::first_window(); window != nullptr;
             window = Fl::next_window(window)) {
            window->cursor(FL_CURSOR_DEFAULT);
        }
        Fl::flush();
    }
}

TimerId FltkUi::SetTimer(uint32_t periodMs, TimerCallback callback) {
    const TimerId id = nextTimer_++;
    auto entry = std::make_unique<TimerEntry>(
        TimerEntry{this, id, static_cast<double>(periodMs) / 1000.0, std::move(callback)});
    Fl::add_timeout(entry->period, OnTimer, entry.get());
    timers_[id] = std::move(entry);
    return id;
}

bool FltkUi::KillTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) {
        return false;
    }
    Fl::remove_timeout(OnTimer, it->second.get());
    timers_.erase(it);
    return true;
}

void FltkUi::OnTimer(void* data) {
    auto* entry = static_cast<TimerEntry*>(data);
    Fl::repeat_timeout(entry->period, OnTimer, data);
    TimerCallback callback = entry->callback;  // the callback may kill its own timer
    callback(entry->id);
}

void FltkUi::Wait(uint32_t ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    Fl::flush();
    for (;;) {
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        if (left <= 0) {
            break;
        }
        Fl::wait(left);
    }
}

}  // namespace platform
