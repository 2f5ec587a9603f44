#pragma once

// Joins what a MIDI input hands over, chunk by chunk, into whole SysEx messages: a message runs
// from F0 to the first F7 and may be split over any number of chunks. Everything outside such a
// frame is dropped (channel messages, a tail without its F0), and so is a message cut short by
// a new F0 or another status byte, or one longer than kMaxMessageBytes. Real-time bytes
// (F8 to FF) inside a message are skipped, as MIDI lets them interleave.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CSysExAssembler {
  public:
    static constexpr std::size_t kMaxMessageBytes = 65536;

    // Takes the next chunk; appends each message it completes to `complete`, in order.
    void Feed(std::span<const std::uint8_t> chunk,
              std::vector<std::vector<std::uint8_t>>& complete);
    // Forgets a message under way.
    void Reset();

  private:
    void Take(std::uint8_t byte, std::vector<std::vector<std::uint8_t>>& complete);

    std::vector<std::uint8_t> pending_;
    bool inMessage_ = false;
};
