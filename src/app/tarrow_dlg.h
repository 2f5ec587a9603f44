#pragma once

// The main dialog: the input and output paths, "Convert!" and "About...". Each button's command
// arrives in OnButton; the browse buttons and "Convert!" get their handlers with the conversion.

#include <string>

#include "platform/dialog.h"

class CTarrowDlg : public platform::Dialog {
  public:
    // `parent` is borrowed and may be none.
    explicit CTarrowDlg(platform::Window* parent);

    std::string inputPath;   // bound to edit 1000
    std::string outputPath;  // bound to edit 1004

    // Shows the About box of the running application.
    void OnAbout();

  protected:
    bool OnInitDialog() override;
    void OnButton(int id) override;
};
