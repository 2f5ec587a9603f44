#pragma once

// The Tarrow Converter's application object. Its main window is the main dialog, made by a
// factory so that a test or another front end can put its own dialog in its place.

#include <functional>
#include <memory>

#include "app/app_base.h"

class CTarrowApp : public CAppBase {
  public:
    using MainDialogFactory = std::function<std::unique_ptr<platform::Dialog>()>;

    // The default factory makes a CTarrowDlg.
    CTarrowApp();
    explicit CTarrowApp(MainDialogFactory makeMainDialog);

    std::string GetDisplayName() const override { return "Tarrow Converter"; }
    std::string GetShortCode() const override { return "trw"; }
    std::string GetVersionText() const override { return "1.0.0"; }
    // Makes the main dialog, shows it modally as the main window and destroys it. Answers 0.
    int32_t RunMainWindow() override;

  private:
    MainDialogFactory makeMainDialog_;
};
