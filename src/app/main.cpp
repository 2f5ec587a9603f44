// The dialog program: its services chosen once, here (FLTK windows and message boxes, RtMidi, the
// desktop's shell), then the application object's start.

#include <cstdio>

#include "app/guarded_run.h"
#include "app/tarrow_app.h"
#include "app/tarrow_images.h"
#include "platform/message_box_fltk.h"
#include "platform/midi_rtmidi.h"
#include "platform/shell_posix.h"
#include "platform/ui_fltk.h"

namespace {

CTarrowApp theApp;

}  // namespace

int main() {
    if (!platform::OpenFltkDisplay()) {
        std::fputs("tarrow: cannot open a display\n", stderr);
        return 1;
    }
    platform::FltkUi ui;
    platform::FltkMessageBoxes boxes;
    platform::RtMidiSystem midi;
    platform::PosixShell shell;
    platform::InstallUi(&ui);
    platform::InstallMessageBoxes(&boxes);
    platform::InstallMidi(&midi);
    platform::InstallShell(&shell);
    RegisterTarrowImages();
    const int status = RunGuarded(theApp);
    platform::InstallShell(nullptr);
    platform::InstallMidi(nullptr);
    platform::InstallMessageBoxes(nullptr);
    platform::InstallUi(nullptr);
    return status;
}
