/*
 * Copies chunks in under a mutex and hands them all over in one swap.
 */
#include "platform/midi_received_queue.h"

namespace platform {

void MidiReceivedQueue::Push(const std::uint8_t* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    // bytes_ never exceeds kMaxBytes, so this subtraction cannot wrap, whereas bytes_ + count
    // could.
    if (count > kMaxBytes - bytes_) {
        return;
    }
    chunks_.emplace_back(bytes, bytes + count);
    bytes_ += count;
}

void MidiReceivedQueue::TakeAll(std::vector<std::vector<std::uint8_t>>& chunks) {
    std::vector<std::vector<std::uint8_t>> taken;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The swap keeps the lock short: appending to the caller's vector happens after it is
        // released.
        taken.swap(chunks_);
        bytes_ = 0;
    }
    for (std::vector<std::uint8_t>& chunk : taken) {
        chunks.push_back(std::move(chunk));
    }
}

}  // namespace platform
