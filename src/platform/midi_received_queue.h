#pragma once

// What an input port received, handed from the MIDI system's thread, which adds, to the UI
// thread, which takes. It holds a bounded number of bytes: past that, chunks are dropped until
// the UI thread takes what is there, so a sender that floods a program that does not poll
// cannot exhaust its memory.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class MidiReceivedQueue {
  public:
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // Any thread. Copies the chunk, unless it is empty or would pass kMaxBytes.
    void Push(const std::uint8_t* bytes, std::size_t count);
    // Appends every chunk held, in arrival order, to `chunks` and empties the queue.
    void TakeAll(std::vector<std::vector<std::uint8_t>>& chunks);

  private:
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> chunks_;
    std::size_t bytes_ = 0;
};

}  // namespace platform
