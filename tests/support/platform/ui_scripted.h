#pragma once

// A window system for tests: windows live in memory, a test reads and presses their controls and
// delivers pointer and key events; file dialogs answer from a script; timers and waits run on a
// virtual clock, and a wait advances it, firing the timers that fall due.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_units.h"
#include "platform/progress_bar_model.h"
#include "platform/ui.h"

namespace platform {

class ScriptedWindow;

class ScriptedControl : public Control {
  public:
    ScriptedControl(ScriptedWindow& window, const ControlTemplate& control, const Rect& rect);

    int id() const override { return id_; }
    ControlKind kind() const override { return kind_; }
    uint32_t style() const override { return style_; }
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    void Enable(bool enable) override { enabled_ = enable; }
    bool IsEnabled() const override { return enabled_; }
    void Show(bool show) override { visible_ = show; }
    bool IsVisible() const override { return visible_; }
    void SetFocus() override;
    bool HasFocus() const override;
    Rect GetRect() const override { return rect_; }
    void Move(const Rect& rect) override;
    void Invalidate() override {}
    void SetRange(int lower, int upper) override;
    int GetLower() const override;
    int GetUpper() const override;
    void SetPos(int position) override;
    int GetPos() const override;
    void SetStep(int step) override;
    void StepIt() override;
    bool HasFont() const override;
    void SetTextColour(Colour colour) override { colour_ = colour; }
    Colour GetTextColour() const override { return colour_; }
    void SetUnderline(bool underline) override { underline_ = underline; }
    bool IsUnderlined() const override { return underline_; }
    Size MeasureText(const std::string& text) const override;
    void SetCursor(CursorKind cursor) override { cursor_ = cursor; }
    void SetTooltip(const std::string& text) override { tooltip_ = text; }
    std::string GetTooltip() const override { return tooltip_; }
    void SetEvents(ControlEvents* events) override { events_ = events; }

    // What a test may do and read.
    void PointerMove(int x, int y);
    void PointerLeave();
    void ButtonDown(int x, int y);
    void ButtonUp(int x, int y);
    // Keys go to the control's events first, then to the window (Return, Escape).
    void KeyDown(int key);
    CursorKind cursor() const { return cursor_; }
    int moves() const { return moves_; }

    void LoseFocus();

  private:
    ScriptedWindow& window_;
    int id_;
    ControlKind kind_;
    uint32_t style_;
    std::string text_;
    Rect rect_;
    bool enabled_ = true;
    bool visible_ = true;
    ProgressBarModel bar_;
    Colour colour_;
    bool underline_ = false;
    CursorKind cursor_ = CursorKind::kArrow;
    std::string tooltip_;
    ControlEvents* events_ = nullptr;
    int moves_ = 0;
};

class ScriptedUi;

class ScriptedWindow : public Window {
  public:
    ScriptedWindow(ScriptedUi& ui, const DialogTemplate& dialog, Window* owner,
                   DialogEvents* events);
    ~ScriptedWindow() override;

    int templateId() const override { return templateId_; }
    Window* owner() const override { return owner_; }
    Control* GetControl(int id) override { return FindControl(id); }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::string GetCaption() const override { return caption_; }
    void Show(bool show) override;
    bool IsVisible() const override { return visible_; }
    void Enable(bool enable) override { enabled_ = enable; }
    bool IsEnabled() const override { return enabled_; }
    void SetSystemMenu(bool present) override { systemMenu_ = present; }
    bool HasSystemMenu() const override { return systemMenu_; }
    Rect GetWindowRect() const override { return rect_; }
    void SetWindowSize(int width, int height) override;
    void CenterOverOwner() override;
    void BringToForeground() override { ++foregroundCount_; }
    void Activate() override { ++activations_; }
    void RepaintNow() override { ++repaints_; }
    void SetIcon(int imageId) override { icon_ = imageId; }
    int RunModal() override;
    void EndModal(int result) override;

    // What a test may do and read.
    ScriptedControl* FindControl(int id);
    // The controls in template order, those without an id included.
    const std::vector<std::unique_ptr<ScriptedControl>>& controls() const { return controls_; }
    // Presses a button: its command reaches the dialog when the window and button are enabled
    // and shown. False when nothing happened.
    bool Press(int id);
    void PressReturn();  // the default button's command, or kIdOk without one
    void PressEscape();  // kIdCancel
    int activations() const { return activations_; }
    int repaints() const { return repaints_; }
    int foregroundCount() const { return foregroundCount_; }
    int icon() const { return icon_; }
    const FontMetrics& font() const { return font_; }

    ScriptedControl* focus = nullptr;

  private:
    ScriptedUi& ui_;
    int templateId_;
    Window* owner_;
    DialogEvents* events_;
    std::string caption_;
    bool visible_ = false;
    bool enabled_ = true;
    bool systemMenu_;
    Rect rect_;
    FontMetrics font_;
    int activations_ = 0;
    int repaints_ = 0;
    int foregroundCount_ = 0;
    int icon_ = 0;
    int modalResult_ = kIdCancel;
    std::vector<std::unique_ptr<ScriptedControl>> controls_;
};

class ScriptedUi : public UiService {
  public:
    // Runs when a window starts its modal loop; it may press controls. When it returns and the
    // loop still runs, the window ends with kIdCancel.
    using ModalScript = std::function<void(ScriptedWindow&)>;

    // Font metrics of every scripted window: those of an 8-point dialog font at 96 dpi.
    static constexpr FontMetrics kFont{6, 13};
    // The screen the windows are centred on.
    static constexpr Rect kScreen{0, 0, 1024, 768};

    std::unique_ptr<Window> CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                               DialogEvents* events) override;
    std::optional<std::string> OpenFileDialog(Window* owner,
                                              const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(Window* owner,
                                              const FileDialogRequest& request) override;
    void BeginWaitCursor() override { ++waitCursorDepth_; }
    void EndWaitCursor() override;
    TimerId SetTimer(uint32_t periodMs, TimerCallback callback) override;
    bool KillTimer(TimerId id) override;
    void Wait(uint32_t ms) override;

    // Scripts and records.
    void OnModal(ModalScript script) { modalScripts_.push_back(std::move(script)); }
    // Answers the next file dialog: a path, or none to cancel. Without answers, dialogs cancel.
    void QueueFileAnswer(std::optional<std::string> answer);
    struct FileDialogRecord {
        bool save = false;
        FileDialogRequest request;
    };
    const std::vector<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
    int waitCursorDepth() const { return waitCursorDepth_; }

    // The virtual clock in milliseconds since the backend was made.
    uint64_t Now() const { return now_; }
    // Advances the clock, firing due timers in time order.
    void Advance(uint64_t ms);
    std::size_t runningTimers() const { return timers_.size(); }

    // Every window alive, oldest first; and the template ids of all windows ever made.
    const std::vector<ScriptedWindow*>& windows() const { return windows_; }
    ScriptedWindow* FindWindow(int templateId) const;
    const std::vector<int>& createdTemplates() const { return createdTemplates_; }

  private:
    friend class ScriptedWindow;
    ModalScript NextModalScript();

    struct Timer {
        uint32_t period;
        uint64_t due;
        TimerCallback callback;
    };
    std::deque<ModalScript> modalScripts_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<FileDialogRecord> fileDialogs_;
    int waitCursorDepth_ = 0;
    uint64_t now_ = 0;
    TimerId nextTimer_ = 1;
    std::map<TimerId, Timer> timers_;
    std::vector<ScriptedWindow*> windows_;
    std::vector<int> createdTemplates_;
};

}  // namespace platform
