#pragma once

// The base of every dialog: builds its window from a template through the installed window
// system, routes button commands, and runs modally or stays open modelessly.

#include <memory>

#include "platform/dialog_template.h"
#include "platform/window.h"

namespace platform {

class Dialog : public DialogEvents {
  public:
    // `dialog` and `parent` are borrowed; both must outlive the dialog's window.
    Dialog(const DialogTemplate& dialog, Window* parent);
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds the window, runs OnInitDialog, shows it modally and destroys the window when it
    // ends. Answers the result given to EndDialog (kIdCancel when the window closed otherwise).
    int DoModal();
    // Builds the window for modeless use and runs OnInitDialog; it stays hidden unless the
    // template says otherwise. Does nothing when the window exists already.
    void Create();
    void DestroyWindow();

    // The window while it exists, else none. Borrowed.
    Window* window() const { return window_.get(); }
    Window* parent() const { return parent_; }
    // A control of the window, or none.
    Control* GetDlgItem(int id) const;
    // Ends a modal run with `result`; a modeless window is hidden.
    void EndDialog(int result);

    void OnCommand(int id) final;

  protected:
    // Runs once the window and its controls exist. Answers whether the default focus is wanted.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // Buttons other than OK and Cancel.
    virtual void OnButton(int /*id*/) {}

  private:
    const DialogTemplate& template_;
    Window* parent_;
    std::unique_ptr<Window> window_;
    bool modal_ = false;
};

}  // namespace platform
