/*
 * Runs the body on a detached thread and waits for its result through a future, up to the
 * deadline.
 */
#include <future>
#include <memory>
#include <thread>

#include "child_process.h"

namespace testing_support {

ChildOutcome RunInChild(const std::function<int()>& body, std::chrono::milliseconds deadline) {
    ChildOutcome outcome;
    auto result = std::make_shared<std::promise<int>>();
    std::future<int> status = result->get_future();
    // Captured by value, because after a timeout the thread outlives this call.
    std::thread([body, result] { result->set_value(body()); }).detach();
    if (status.wait_for(deadline) != std::future_status::ready) {
        outcome.timedOut = true;
        return outcome;
    }
    outcome.exited = true;
    outcome.status = status.get();
    return outcome;
}

}  // namespace testing_support
