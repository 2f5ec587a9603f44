// The dialog program: FLTK windows, then the application object's start.

#include "app/tarrow_app.h"
#include "app/tarrow_images.h"
#include "platform/message_box_fltk.h"
#include "platform/ui_fltk.h"

namespace {

CTarrowApp theApp;

}  // namespace

int main() {
    platform::FltkUi ui;
    platform::FltkMessageBoxes boxes;
    platform::InstallUi(&ui);
    platform::InstallMessageBoxes(&boxes);
    RegisterTarrowImages();
    theApp.InitInstance();
    platform::InstallMessageBoxes(nullptr);
    platform::InstallUi(nullptr);
    return 0;
}
