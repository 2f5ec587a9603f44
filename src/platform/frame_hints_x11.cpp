#include "platform/frame_hints_x11.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace platform {

namespace {

// The window manager's Motif hints: which functions the frame offers and which decorations it
// draws for them (window managers such as openbox draw buttons after the decorations).
struct MotifHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long kMotifFunctionsFlag = 1;
constexpr unsigned long kMotifDecorationsFlag = 2;
// Named one by one rather than as "all but": some window managers (openbox) read only the
// named form.
constexpr unsigned long kMotifMove = 4;
constexpr unsigned long kMotifClose = 32;
constexpr unsigned long kMotifDecorBorder = 2;
constexpr unsigned long kMotifDecorTitle = 8;
constexpr unsigned long kMotifDecorMenu = 16;

void SetAtomProperty(::Window xid, const char* property, const char* value, int mode) {
    Atom atom = XInternAtom(fl_display, value, False);
    XChangeProperty(fl_display, xid, XInternAtom(fl_display, property, False), XA_ATOM, 32, mode,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

}  // namespace

void ApplyFrameHints(Fl_Window& window, FrameKind kind) {
    const ::Window xid = fl_xid(&window);
    // FLTK capitalises the class; the desktop entry names it as the program is named.
    char name[] = "tarrow";
    XClassHint classHint{name, name};
    XSetClassHint(fl_display, xid, &classHint);
    MotifHints hints{kMotifFunctionsFlag | kMotifDecorationsFlag, kMotifMove | kMotifClose,
                     kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    const Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, xid, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    switch (kind) {
        case FrameKind::kDialog:
            break;
        case FrameKind::kToolWindow:
            SetAtomProperty(xid, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY",
                            PropModeReplace);
            SetAtomProperty(xid, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", PropModeAppend);
            break;
        case FrameKind::kMessageBox:
            SetAtomProperty(xid, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG",
                            PropModeReplace);
            break;
    }
}

}  // namespace platform
