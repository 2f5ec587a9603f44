// The dialog program: its services chosen once, here (FLTK windows and message boxes, the MIDI
// system this machine offers, the desktop's shell), then the application object's start.

#include <cstdio>
#include <exception>
#include <string>

#include "app/tarrow_app.h"
#include "app/tarrow_images.h"
#include "platform/message_box_fltk.h"
#include "platform/midi_factory.h"
#include "platform/shell_posix.h"
#include "platform/ui_fltk.h"

namespace {

CTarrowApp theApp;
// The main window's title, so the box reads as the program's.
constexpr char kFailureCaption[] = "Tarrow";

// Runs the application; an exception that escapes it is shown in an error box and ends the
// program with status 1 rather than unannounced.
int RunGuarded() {
    std::string failure;
    try {
        theApp.InitInstance();
        return 0;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unexpected failure";
    }
    platform::MessageBoxes().Show(nullptr, failure, kFailureCaption, platform::MessageIcon::kError,
                                  platform::MessageButtons::kOk);
    return 1;
}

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
    const int status = RunGuarded();
    platform::InstallShell(nullptr);
    platform::InstallMidi(nullptr);
    platform::InstallMessageBoxes(nullptr);
    platform::InstallUi(nullptr);
    return status;
}
