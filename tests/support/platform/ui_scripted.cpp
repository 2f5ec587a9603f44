/*
 * Simulates windows, controls, file dialogs and timers in memory, so that tests can drive dialogs
 * without a screen. Input given to a control or window passes the enabled checks that apply and
 * ends in a call on the events object it was given. A window adds itself to its ScriptedUi when
 * built and removes itself when destroyed, so the ScriptedUi must outlive its windows. Modal
 * dialogs run a queued script instead of a message loop, and time moves only through Advance,
 * which fires the timers that fall due.
 */
#include "platform/ui_scripted.h"

#include <algorithm>

namespace platform {

namespace {

// Turns a position and size into edges: x 10 with width 30 becomes left 10 and right 40.
Rect ToRect(const PixelRect& pixels) {
    return {pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height};
}

}  // namespace

ScriptedControl::ScriptedControl(ScriptedWindow& window, const ControlTemplate& control,
                                 const Rect& rect)
    : window_(window),
      id_(control.id),
      kind_(control.kind),
      style_(control.style),
      text_(control.text),
      rect_(rect) {}

// The old control is told first and the window has no focus during its OnKillFocus; only then does
// this control take over. Focusing the focused control again sends no events.
void ScriptedControl::SetFocus() {
    if (window_.focus == this) {
        return;
    }
    if (window_.focus != nullptr) {
        window_.focus->LoseFocus();
    }
    window_.focus = this;
    if (events_ != nullptr) {
        events_->OnFocus();
    }
}

bool ScriptedControl::HasFocus() const {
    return window_.focus == this;
}

void ScriptedControl::LoseFocus() {
    // Cleared before the event, so HasFocus is already false inside OnKillFocus.
    if (window_.focus == this) {
        window_.focus = nullptr;
    }
    if (events_ != nullptr) {
        events_->OnKillFocus();
    }
}

void ScriptedControl::Move(const Rect& rect) {
    rect_ = rect;
    ++moves_;
}

// Range, position and step belong to progress bars. On other kinds the setters do nothing and the
// getters answer 0.
void ScriptedControl::SetRange(int lower, int upper) {
    if (kind_ == ControlKind::kProgressBar) {
        bar_.SetRange(lower, upper);
    }
}
int ScriptedControl::GetLower() const {
    return kind_ == ControlKind::kProgressBar ? bar_.lower() : 0;
}
int ScriptedControl::GetUpper() const {
    return kind_ == ControlKind::kProgressBar ? bar_.upper() : 0;
}
void ScriptedControl::SetPos(int position) {
    if (kind_ == ControlKind::kProgressBar) {
        bar_.SetPos(position);
    }
}
int ScriptedControl::GetPos() const {
    return kind_ == ControlKind::kProgressBar ? bar_.position() : 0;
}
void ScriptedControl::SetStep(int step) {
    if (kind_ == ControlKind::kProgressBar) {
        bar_.SetStep(step);
    }
}
void ScriptedControl::StepIt() {
    if (kind_ == ControlKind::kProgressBar) {
        bar_.StepIt();
    }
}

bool ScriptedControl::HasFont() const {
    return DrawsText(kind_);
}

// Treats the text as one line and counts bytes, not characters: with an average width of 6, a text
// of 5 bytes measures 30. A two-byte UTF-8 character counts twice.
Size ScriptedControl::MeasureText(const std::string& text) const {
    return {static_cast<int>(text.size()) * window_.font().averageWidth, window_.font().height};
}

void ScriptedControl::PointerMove(int x, int y) {
    if (events_ != nullptr) {
        events_->OnPointerMove(x, y);
    }
}

void ScriptedControl::PointerLeave() {
    if (events_ != nullptr) {
        events_->OnPointerLeave();
    }
}

// Button events are dropped while the control is disabled, whereas pointer moves and leaves still
// get through.
void ScriptedControl::ButtonDown(int x, int y) {
    if (events_ != nullptr && enabled_) {
        events_->OnButtonDown(x, y);
    }
}

void ScriptedControl::ButtonUp(int x, int y) {
    if (events_ != nullptr && enabled_) {
        events_->OnButtonUp(x, y);
    }
}

void ScriptedControl::KeyDown(int key) {
    // The control's own handler goes first, and returning true uses the key up. Otherwise Return
    // and Escape act on the window, also for a control without events.
    if (events_ != nullptr && events_->OnKeyDown(key)) {
        return;
    }
    if (key == kKeyReturn) {
        window_.PressReturn();
    } else if (key == kKeyEscape) {
        window_.PressEscape();
    }
}

ScriptedWindow::ScriptedWindow(ScriptedUi& ui, const DialogTemplate& dialog, Window* owner,
                               DialogEvents* events)
    : ui_(ui),
      templateId_(dialog.id),
      owner_(owner),
      events_(events),
      caption_(dialog.caption),
      systemMenu_((dialog.style & dialog_style::kSystemMenu) != 0),
      font_(ScriptedUi::kFont) {
    // font_ must be set by now, since dialog units are converted with it. The window rectangle is
    // just the client size, with no room added for a frame.
    const PixelRect client = DialogUnitsToPixels(0, 0, dialog.width, dialog.height, font_);
    rect_ = {0, 0, client.width, client.height};
    for (const ControlTemplate& control : dialog.controls) {
        const PixelRect pixels =
            DialogUnitsToPixels(control.x, control.y, control.width, control.height, font_);
        controls_.push_back(std::make_unique<ScriptedControl>(*this, control, ToRect(pixels)));
    }
    // Comes after rect_ has its size, which the centring needs.
    if ((dialog.style & dialog_style::kCentre) != 0) {
        CenterOverOwner();
    }
    visible_ = (dialog.style & dialog_style::kVisible) != 0;
    ui_.windows_.push_back(this);
    ui_.createdTemplates_.push_back(templateId_);
}

ScriptedWindow::~ScriptedWindow() {
    std::erase(ui_.windows_, this);
}

void ScriptedWindow::Show(bool show) {
    visible_ = show;
}

void ScriptedWindow::SetWindowSize(int width, int height) {
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
}

// Without an owner the window is centred on the screen. A window 200 wide over an owner 640 wide
// starts 220 from the owner's left edge; one wider than its owner starts to the left of it.
void ScriptedWindow::CenterOverOwner() {
    const Rect over = owner_ != nullptr ? owner_->GetWindowRect() : ScriptedUi::kScreen;
    // Size is read before the edges move, because changing left alone would change the width.
    const int width = rect_.width();
    const int height = rect_.height();
    rect_.left = over.left + (over.width() - width) / 2;
    rect_.top = over.top + (over.height() - height) / 2;
    rect_.right = rect_.left + width;
    rect_.bottom = rect_.top + height;
}

int ScriptedWindow::RunModal() {
    // Cancel is the result unless the script calls EndModal, so a dialog with no queued script
    // closes at once as cancelled.
    modalResult_ = kIdCancel;
    visible_ = true;
    ScriptedUi::ModalScript script = ui_.NextModalScript();
    if (script) {
        script(*this);
    }
    visible_ = false;
    return modalResult_;
}

// Only stores the result. The running script carries on to its end, and if it calls this more than
// once the last value counts.
void ScriptedWindow::EndModal(int result) {
    modalResult_ = result;
}

ScriptedControl* ScriptedWindow::FindControl(int id) {
    return FindControlById(controls_, id);
}

// Acts only on what a user could press: the window must be enabled, and the control present,
// enabled and visible. The result tells whether OnCommand was called, not what the handler did.
bool ScriptedWindow::Press(int id) {
    ScriptedControl* control = FindControl(id);
    if (control == nullptr || !enabled_ || !control->IsEnabled() || !control->IsVisible() ||
        events_ == nullptr) {
        return false;
    }
    events_->OnCommand(id);
    return true;
}

void ScriptedWindow::PressReturn() {
    if (!enabled_ || events_ == nullptr) {
        return;
    }
    for (const auto& control : controls_) {
        // The first default button decides. If it is disabled or hidden, Press refuses and nothing
        // is sent; kIdOk is only for dialogs that have no default button.
        if (control->kind() == ControlKind::kDefaultPushButton) {
            Press(control->id());
            return;
        }
    }
    events_->OnCommand(kIdOk);
}

// Needs no control with the cancel id, so a dialog without a Cancel button gets the command as
// well.
void ScriptedWindow::PressEscape() {
    if (enabled_ && events_ != nullptr) {
        events_->OnCommand(kIdCancel);
    }
}

std::unique_ptr<Window> ScriptedUi::CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                                       DialogEvents* events) {
    return std::make_unique<ScriptedWindow>(*this, dialog, owner, events);
}

// Open and save dialogs share one answer queue, so answers must be queued in the order the dialogs
// will appear. An empty queue acts like a user who cancels.
std::optional<std::string> ScriptedUi::OpenFileDialog(Window*, const FileDialogRequest& request) {
    fileDialogs_.push_back({false, request});
    if (fileAnswers_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::SaveFileDialog(Window*, const FileDialogRequest& request) {
    fileDialogs_.push_back({true, request});
    if (fileAnswers_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    // A queued empty optional is a cancelled dialog and must not gain an extension.
    if (answer) {
        return WithDefaultExtension(*answer, request.defaultExtension);
    }
    return answer;
}

void ScriptedUi::EndWaitCursor() {
    // A surplus call leaves the depth at 0 instead of making it negative.
    if (waitCursorDepth_ > 0) {
        --waitCursorDepth_;
    }
}

TimerId ScriptedUi::SetTimer(uint32_t periodMs, TimerCallback callback) {
    const TimerId id = nextTimer_++;
    // The first firing is one full period away, counted on the virtual clock.
    timers_[id] = {periodMs, now_ + periodMs, std::move(callback)};
    return id;
}

bool ScriptedUi::KillTimer(TimerId id) {
    return timers_.erase(id) > 0;
}

void ScriptedUi::Wait(uint32_t ms) {
    // Visible windows repaint before time moves, so they show the state from before the timers
    // run.
    for (ScriptedWindow* window : windows_) {
        if (window->IsVisible()) {
            window->RepaintNow();
        }
    }
    Advance(ms);
}

void ScriptedUi::QueueFileAnswer(std::optional<std::string> answer) {
    fileAnswers_.push_back(std::move(answer));
}

// Fires due timers in order of time, one per round. A timer of 100 set at 0 fires at 100 and 200
// during Advance(250), after which the clock stands at 250 and the timer is due at 300.
void ScriptedUi::Advance(uint64_t ms) {
    const uint64_t end = now_ + ms;
    for (;;) {
        auto next = timers_.end();
        // The search starts afresh each round because a callback may have added or removed timers.
        // On equal due times the timer met first wins.
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= end &&
                (next == timers_.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == timers_.end()) {
            break;
        }
        const TimerId id = next->first;
        // The clock shows the firing time during the callback, so a timer set there counts from
        // that moment and may still fire within this call.
        now_ = next->second.due;
        // Rescheduled before the callback, which may erase the entry. A period of 0 counts as 1;
        // otherwise the due time would stand still and the loop would not end.
        next->second.due += std::max<uint32_t>(next->second.period, 1);
        TimerCallback callback = next->second.callback;  // the callback may kill its own timer
        callback(id);
    }
    now_ = end;
}

// With several live windows from one template, the earliest created is found.
ScriptedWindow* ScriptedUi::FindWindow(int templateId) const {
    for (ScriptedWindow* window : windows_) {
        if (window->templateId() == templateId) {
            return window;
        }
    }
    return nullptr;
}

ScriptedUi::ModalScript ScriptedUi::NextModalScript() {
    if (modalScripts_.empty()) {
        return {};
    }
    // Taken off the queue before it runs, so a modal dialog opened inside the script gets the next
    // one.
    ModalScript script = std::move(modalScripts_.front());
    modalScripts_.pop_front();
    return script;
}

}  // namespace platform
