// The dialog program: its services chosen once, here (FLTK windows and message boxes, the MIDI
// system this machine offers, the desktop's shell), then the application object's start.

#include <cstdio>

#include "app/guarded_run.h"
#include "app/tarrow_app.h"
#include "app/tarrow_images.h"
#include "platform/message_box_fltk.h"
#include "platform/midi_factory.h"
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
    const std::unique_ptr<platform::MidiSystem> midi = platform::CreateMidiSystem();
    platform::PosixShell shell;
    platform::InstallUi(&ui);
    platform::InstallMessageBoxes(&boxes);
    platform::InstallMidi(midi.get());
    platform::InstallShell(&shell);
    RegisterTarrowImages();
    const int status = RunGuarded(theApp);
    platform::InstallShell(nullptr);
    platform::InstallMidi(nullptr);
    platform::InstallMessageBoxes(nullptr);
    platform::InstallUi(nullptr);
    return status;
}
