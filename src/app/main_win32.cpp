// The dialog program on Windows: its services chosen once, here (Win32 windows and message boxes,
// WinMM MIDI, the Windows shell), then the application object's start.

#include "app/guarded_run.h"
#include "app/tarrow_app.h"
#include "platform/message_box_win32.h"
#include "platform/midi_winmm.h"
#include "platform/shell_win32.h"
#include "platform/ui_win32.h"

namespace {

CTarrowApp theApp;

}  // namespace

int main() {
    platform::Win32Ui ui;
    platform::Win32MessageBoxes boxes;
    platform::WinMmMidiSystem midi;
    platform::Win32Shell shell;
    platform::InstallUi(&ui);
    platform::InstallMessageBoxes(&boxes);
    platform::InstallMidi(&midi);
    platform::InstallShell(&shell);
    const int status = RunGuarded(theApp);
    platform::InstallShell(nullptr);
    platform::InstallMidi(nullptr);
    platform::InstallMessageBoxes(nullptr);
    platform::InstallUi(nullptr);
    return status;
}
