/*
 * Runs the body in a forked child and polls for its end every 10 ms, so the caller gets an outcome
 * even when the body hangs.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace testing_support {

ChildOutcome RunInChild(const std::function<int()>& body, std::chrono::milliseconds deadline) {
    ChildOutcome outcome;
    const pid_t child = fork();
    if (child < 0) {
        return outcome;
    }
    if (child == 0) {
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // parent.
        _exit(body());
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(child, &status, 0);
            outcome.timedOut = true;
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waited == child && WIFEXITED(status)) {
        outcome.exited = true;
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

}  // namespace testing_support
