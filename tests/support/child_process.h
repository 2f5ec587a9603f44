#pragma once

// Runs a piece of a test in a child process with a deadline, so a test of something that could
// hang or exhaust memory fails instead of taking the test run with it.

#include <chrono>
#include <functional>

namespace testing_support {

// What became of the child.
struct ChildOutcome {
    bool timedOut = false;  // killed at the deadline
    bool exited = false;    // ended through _exit, with `status`
    int status = -1;
};

// Forks; the child runs `body` and ends with its result as exit status. The parent waits up to
// `deadline`, kills the child if it is still running then, and reports what happened. Windows
// cannot fork: there `body` runs on a thread of its own, which is left running past the deadline
// (the test fails, and its process ends it).
ChildOutcome RunInChild(const std::function<int()>& body, std::chrono::milliseconds deadline);

}  // namespace testing_support
