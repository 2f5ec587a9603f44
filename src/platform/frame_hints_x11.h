#pragma once

// What the program's windows ask of an X window manager's frame: the window class the desktop
// entry names, a frame that moves and closes without resize, minimise or maximise boxes, and the
// window's type.

class Fl_Window;

namespace platform {

enum class FrameKind {
    kDialog,      // a dialog of its own, listed in the task bar
    kToolWindow,  // a utility window, not listed in the task bar
    kMessageBox,  // a dialog that belongs to the window under it
};

// Sets the hints on a shown window (borrowed), before its frame is first drawn where possible:
// window managers also read them when they change.
void ApplyFrameHints(Fl_Window& window, FrameKind kind);

}  // namespace platform
