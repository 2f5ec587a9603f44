// Shows the About box in real windows for a few seconds, so that a screenshot can be taken.

#include <cstdlib>

#include "app/about_dialog.h"
#include "app/tarrow_app.h"
#include "app/tarrow_images.h"
#include "platform/message_box_fltk.h"
#include "platform/ui_fltk.h"

int main(int argc, char** argv) {
    const int showMs = argc > 1 ? std::atoi(argv[1]) : 3000;
    platform::FltkUi ui;
    platform::InstallUi(&ui);
    RegisterTarrowImages();
    CTarrowApp app([] { return std::unique_ptr<platform::Dialog>(); });
    CAboutDialog about(app, nullptr);
    ui.SetTimer(static_cast<uint32_t>(showMs),
                [&about](platform::TimerId) { about.EndDialog(platform::kIdOk); });
    const int result = about.DoModal();
    platform::InstallUi(nullptr);
    return result == platform::kIdOk ? 0 : 1;
}
