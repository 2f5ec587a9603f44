#pragma once

// A dialog window of the FLTK backend, built from a DialogTemplate.

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <vector>

#include "platform/controls_fltk.h"
#include "platform/dialog_units.h"
#include "platform/window.h"

class Fl_RGB_Image;
class Fl_Widget_Tracker;

namespace platform {

class FltkDialogWindow : public Window {
  public:
    FltkDialogWindow(const DialogTemplate& dialog, Window* owner, DialogEvents* events,
                     const FontMetrics& font, int fontSize);
    ~FltkDialogWindow() override;

    int templateId() const override { return templateId_; }
    Window* owner() const override { return owner_; }
    Control* GetControl(int id) override;
    void SetCaption(const std::string& caption) override;
    std::string GetCaption() const override { return caption_; }
    void Show(bool show) override;
    bool IsVisible() const override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void SetSystemMenu(bool present) override { systemMenu_ = present; }
    bool HasSystemMenu() const override { return systemMenu_; }
    Rect GetWindowRect() const override;
    void SetWindowSize(int width, int height) override;
    void CenterOverOwner() override;
    void BringToForeground() override;
    void Activate() override;
    void RepaintNow() override;
    void SetIcon(int imageId) override;
    int RunModal() override;
    void EndModal(int result) override;

    // A button's press or the close box; the FLTK callbacks land here.
    void Command(int id);
    void CloseRequested();
    // Enter: the focused push button's command, else the default push button's, else OK's.
    void PressReturn();
    // The size texts are drawn in: a point below the font the layout is measured with, since
    // the desktop's sans-serif runs wider than the dialog font the layouts were made for.
    int textSize() const { return fontSize_ - 1; }
    Fl_Double_Window& widget() { return *window_; }

  private:
    // Shows the window; the first time also tells the window manager how to frame it.
    void Map();
    void ApplyFrameHints();

    int templateId_;
    Window* owner_;
    DialogEvents* events_;
    std::string caption_;
    uint32_t style_;
    bool systemMenu_;
    int fontSize_;
    std::unique_ptr<Fl_Double_Window> window_;
    std::vector<std::unique_ptr<FltkControl>> controls_;
    std::unique_ptr<Fl_RGB_Image> icon_;
    // The control that had the focus when the window was disabled, to get it back on enabling.
    std::unique_ptr<Fl_Widget_Tracker> focusBeforeDisable_;
    bool modalRunning_ = false;
    int modalResult_ = kIdCancel;
};

}  // namespace platform
