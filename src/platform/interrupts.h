#pragma once

// Requests to stop from outside: Ctrl-C, a termination request, a closed terminal. Once watched,
// they no longer end the process at once; the program sees them, finishes or undoes the step it
// is in, and ends itself.

namespace platform {

enum class Interrupt {
    kNone,
    kInterrupt,  // Ctrl-C (SIGINT; on Windows also Ctrl-Break and a closed console)
    kTerminate,  // SIGTERM
    kHangUp,     // the terminal went away (SIGHUP)
};

// Starts watching. Blocking calls of the watching thread (a read from the terminal) return early
// when a request arrives.
void WatchInterrupts();

// The first request that arrived since WatchInterrupts, or kNone.
Interrupt PendingInterrupt();

// The exit status that says a program ended on the request: 128 + the signal's number.
int InterruptExitStatus(Interrupt interrupt);

// Keeps requests away from the calling thread, so that they reach the watching one. For worker
// threads.
void ShieldThreadFromInterrupts();

}  // namespace platform
