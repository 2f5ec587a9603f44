#pragma once

// The main dialog: the input W2B file, chosen through a file dialog, the output ANS file, chosen
// or typed, "Convert!" and "About...". It owns the PLG150-AN device for its whole life, so the
// device's definitions are loaded once, when the dialog is made.

#include <string>

#include "device/plg150an_device.h"
#include "platform/dialog.h"
#include "platform/images.h"

class CTarrowDlg : public platform::Dialog {
  public:
    // `parent` is borrowed and may be none.
    explicit CTarrowDlg(platform::Window* parent);

    CPlg150AnDevice device;
    // The application icon, or none when no image is registered for it. Borrowed.
    const platform::Bitmap* icon;
    std::string inputPath;   // bound to edit 1000
    std::string outputPath;  // bound to edit 1004

    // Button 1001: picks an existing W2B file; the output becomes its derived ANS name.
    void OnBrowseInput();
    // Button 1005: picks the output file; the conversion asks before replacing it.
    void OnBrowseOutput();
    // Button 1002: converts the input into the output, reporting through message boxes.
    void OnConvert();
    // Button 1003: shows the About box of the running application.
    void OnAbout();

  protected:
    bool OnInitDialog() override;
    void OnButton(int id) override;

  private:
    // Copies the edit fields into the paths (`fromFields`) or the paths into the fields.
    void UpdateData(bool fromFields);
};
