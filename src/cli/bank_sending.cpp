/*
 * Sends a list of dumps in order on the calling thread and counts those that went out whole. Each
 * round waits, looks for a request to stop, draws the bar and then sends, so the loop ends between
 * two dumps. An empty list ends as kSent with a count of 0.
 */
#include "cli/bank_sending.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "cli/terminal_progress.h"
#include "platform/interrupts.h"

namespace {

// A wait looks at requests to stop this often.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

bool Interrupted() {
    return platform::PendingInterrupt() != platform::Interrupt::kNone;
}

// Waits `delayMs`, or less when a request to stop arrives meanwhile.
void Wait(int delayMs) {
    using Clock = std::chrono::steady_clock;
    // A fixed end on the steady clock keeps slices that oversleep from adding up: 25 ms is slept
    // as 10, 10 and at most 5. A delay of 0 or less does not wait at all.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(delayMs);
    for (Clock::time_point now = Clock::now(); now < end && !Interrupted(); now = Clock::now()) {
        std::this_thread::sleep_for(
            std::min<Clock::duration>(end - now, Clock::duration(kWaitSlice)));
    }
}

std::string ItemText(const SendItem& item) {
    return item.bank + ": slot " + std::to_string(item.slot);
}

}  // namespace

SendResult SendDumps(CMidiDevice& device, const std::vector<SendItem>& items,
                     const SendSettings& settings, std::ostream& err) {
    std::optional<CTerminalProgress> progress;
    if (settings.progressBar) {
        progress.emplace(err, settings.terminalWidth);
    }
    const auto total = static_cast<int32_t>(items.size());
    SendResult result;
    for (const SendItem& item : items) {
        // Waiting ahead of every dump but the first leaves no wait after the last: 3 dumps with a
        // delay of 100 ms wait twice.
        if (result.sent > 0) {
            Wait(settings.delayMs);
        }
        if (Interrupted()) {
            result.outcome = SendOutcome::kInterrupted;
            break;
        }
        if (progress) {
            progress->Update(static_cast<int32_t>(result.sent), total, ItemText(item),
                             CTerminalProgress::Clock::now());
        }
        const auto length = static_cast<int32_t>(item.dump.size());
        // A short count is a failure, and that dump stays out of `sent`.
        if (device.SendBytes(item.dump.data(), length) != length) {
            result.outcome = SendOutcome::kFailed;
            break;
        }
        ++result.sent;
    }
    if (progress) {
        // Only a complete run shows the full bar; the bar is cleared on every outcome.
        if (result.outcome == SendOutcome::kSent) {
            progress->Update(total, total, {}, CTerminalProgress::Clock::now());
        }
        progress->Clear();
    }
    return result;
}
