#pragma once

// The book a sender keeps of RtMidi's output ring on JACK. RtMidi copies each message, with its
// length, into a ring of its own that the port's cycle empties; a send that finds no room waits
// inside the library, spinning, for as long as the server runs no cycle, which is forever once
// the server has gone. The book tells whether a message surely fits: a message counts as still
// in the ring until two cycles have passed since it was sent.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class JackRingBook {
  public:
    // RtMidi's ring holds 16384 bytes, one of which always stays free; each message takes 4
    // bytes of length besides its own.
    static constexpr std::size_t kRingBytes = 16383;
    static constexpr std::size_t kLengthBytes = 4;

    // Whether a message of `count` bytes can ever go through the ring.
    static bool EverFits(std::size_t count) { return count + kLengthBytes <= kRingBytes; }

    // Whether `count` bytes surely fit now, at cycle `cycle` of the server.
    bool Fits(std::size_t count, std::uint64_t cycle);
    // Notes `count` bytes sent at cycle `cycle`.
    void Sent(std::size_t count, std::uint64_t cycle);

  private:
    struct Entry {
        std::uint64_t cycle;
        std::size_t bytes;
    };
    std::deque<Entry> inRing_;
    std::size_t bytes_ = 0;
};

}  // namespace platform
