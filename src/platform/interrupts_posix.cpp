/*
 * The signal handler records the first watched signal in one atomic number, which PendingInterrupt
 * turns into an Interrupt whenever the program asks. Nothing here sets that number back to 0, so a
 * request stays pending once it has arrived. WatchInterrupts installs the handler for the whole
 * process, while ShieldThreadFromInterrupts blocks the same signals in the calling thread alone.
 */
#include "platform/interrupts.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>

namespace platform {

namespace {

std::atomic<int> pendingSignal{0};

void Remember(int signalNumber) {
    int none = 0;
    // Succeeds only while the number is still 0: a SIGTERM that follows a SIGINT leaves SIGINT in
    // place.
    pendingSignal.compare_exchange_strong(none, signalNumber);
}

constexpr int kWatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void WatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns with EINTR
    for (const int signalNumber : kWatchedSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

Interrupt PendingInterrupt() {
    switch (pendingSignal.load()) {
        case SIGINT:
            return Interrupt::kInterrupt;
        case SIGTERM:
            return Interrupt::kTerminate;
        case SIGHUP:
            return Interrupt::kHangUp;
        default:
            return Interrupt::kNone;
    }
}

int InterruptExitStatus(Interrupt interrupt) {
    switch (interrupt) {
        case Interrupt::kInterrupt:
            return 128 + SIGINT;
        case Interrupt::kTerminate:
            return 128 + SIGTERM;
        case Interrupt::kHangUp:
            return 128 + SIGHUP;
        case Interrupt::kNone:
            break;
    }
    return 0;
}

void ShieldThreadFromInterrupts() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signalNumber : kWatchedSignals) {
        sigaddset(&blocked, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

}  // namespace platform
