/*
 * Stands in for a window system by building objects that remember what identifies them and drop
 * the rest. CreateDialogWindow makes a window that holds one control for each control of the
 * template, so code that looks controls up by id finds them. Setters do nothing, and getters for
 * text, state and geometry give fixed answers, whatever was set before. Only Wait takes time.
 */
#include "platform/ui_null.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

// A control that keeps only what its template gave it.
class NullControl : public Control {
  public:
    // Copies the three values, so the control does not depend on the template after construction.
    explicit NullControl(const ControlTemplate& control)
        : id_(control.id), kind_(control.kind), style_(control.style) {}

    int id() const override { return id_; }
    ControlKind kind() const override { return kind_; }
    uint32_t style() const override { return style_; }
    std::string GetText() const override { return {}; }
    void SetText(const std::string&) override {}
    void Enable(bool) override {}
    bool IsEnabled() const override { return false; }
    void Show(bool) override {}
    bool IsVisible() const override { return false; }
    void SetFocus() override {}
    bool HasFocus() const override { return false; }
    Rect GetRect() const override { return {}; }
    void Move(const Rect&) override {}
    void Invalidate() override {}
    // Range and position are not kept: GetPos gives 0 even straight after SetPos(5).
    void SetRange(int, int) override {}
    int GetLower() const override { return 0; }
    int GetUpper() const override { return 0; }
    void SetPos(int) override {}
    int GetPos() const override { return 0; }
    void SetStep(int) override {}
    void StepIt() override {}
    bool HasFont() const override { return false; }
    void SetTextColour(Colour) override {}
    Colour GetTextColour() const override { return {}; }
    void SetUnderline(bool) override {}
    bool IsUnderlined() const override { return false; }
    Size MeasureText(const std::string&) const override { return {}; }
    void SetCursor(CursorKind) override {}
    void SetTooltip(const std::string&) override {}
    std::string GetTooltip() const override { return {}; }
    void SetEvents(ControlEvents*) override {}

  private:
    int id_;
    ControlKind kind_;
    uint32_t style_;
};

// Owns its controls and borrows its owner. The list is filled in the constructor and not changed
// later, so a control's address stays good as long as the window lives.
class NullWindow : public Window {
  public:
    NullWindow(const DialogTemplate& dialog, Window* owner)
        : templateId_(dialog.id), owner_(owner) {
        for (const ControlTemplate& control : dialog.controls) {
            controls_.push_back(std::make_unique<NullControl>(control));
        }
    }

    int templateId() const override { return templateId_; }
    Window* owner() const override { return owner_; }
    Control* GetControl(int id) override { return FindControlById(controls_, id); }
    void SetCaption(const std::string&) override {}
    std::string GetCaption() const override { return {}; }
    void Show(bool) override {}
    bool IsVisible() const override { return false; }
    void Enable(bool) override {}
    bool IsEnabled() const override { return false; }
    void SetSystemMenu(bool) override {}
    bool HasSystemMenu() const override { return false; }
    Rect GetWindowRect() const override { return {}; }
    void SetWindowSize(int, int) override {}
    void CenterOverOwner() override {}
    void BringToForeground() override {}
    void Activate() override {}
    void RepaintNow() override {}
    void SetIcon(int) override {}
    // Returns without running a loop, so callers take the path of a cancelled dialog and EndModal
    // has nothing to end.
    int RunModal() override { return kIdCancel; }
    void EndModal(int) override {}

  private:
    int templateId_;
    Window* owner_;
    std::vector<std::unique_ptr<NullControl>> controls_;
};

}  // namespace

// The events object is ignored, so a null window never calls back into the dialog's code.
std::unique_ptr<Window> NullUi::CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                                   DialogEvents*) {
    return std::make_unique<NullWindow>(dialog, owner);
}

// The callback is destroyed unused. Callers must not wait for a tick to make progress.
TimerId NullUi::SetTimer(uint32_t, TimerCallback) {
    return 0;
}

// Blocks the calling thread for at least the full time, as there are no events to serve.
void NullUi::Wait(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
