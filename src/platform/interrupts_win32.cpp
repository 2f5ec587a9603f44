#include <windows.h>

#include <atomic>

#include "platform/interrupts.h"

namespace platform {

namespace {

std::atomic<Interrupt> pending{Interrupt::kNone};

// How long a closing console waits for the program to undo its step: the system ends the
// process when the handler returns, and at the latest after about five seconds.
constexpr DWORD kCloseGraceMilliseconds = 4500;

// Runs on a thread of its own that the system starts for each event. Every way a console asks a
// program to stop (Ctrl-C, Ctrl-Break, its window closed, the user logging off) is an interrupt,
// as Ctrl-C is.
BOOL WINAPI Remember(DWORD event) {
    Interrupt none = Interrupt::kNone;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            pending.compare_exchange_strong(none, Interrupt::kInterrupt);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            pending.compare_exchange_strong(none, Interrupt::kInterrupt);
            // The program ends itself meanwhile, which ends this thread too.
            Sleep(kCloseGraceMilliseconds);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void WatchInterrupts() {
    SetConsoleCtrlHandler(Remember, TRUE);
}

Interrupt PendingInterrupt() {
    return pending.load();
}

// The statuses that the other systems give for SIGINT, SIGTERM and SIGHUP, so that scripts read
// the same outcome everywhere.
int InterruptExitStatus(Interrupt interrupt) {
    switch (interrupt) {
        case Interrupt::kInterrupt:
            return 128 + 2;
        case Interrupt::kTerminate:
            return 128 + 15;
        case Interrupt::kHangUp:
            return 128 + 1;
        case Interrupt::kNone:
            break;
    }
    return 0;
}

// Console events reach a handler thread of their own, never the program's threads.
void ShieldThreadFromInterrupts() {}

}  // namespace platform
