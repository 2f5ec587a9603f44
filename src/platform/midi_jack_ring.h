#pragma once

// The book a sender keeps of RtMidi's output ring on JACK. RtMidi copies each message, with its
// length, into a ring of its own that the port's cycle empties; a send that finds no room waits
// inside the library, spinning, for as long as the server runs no cycle, which is forever once
// the server has gone. The book tells whether a message surely fits: a message counts as still
// in the ring until two cycles have passed since it was sent. It also tells when the port has
// settled: a whole cycle has run since the port was connected and since the last message went
// into the ring, so the connection is in the server's graph and every message has reached the
// other end. Before that, a message may go out of a port the graph does not connect yet, and a
// port closed may take the last messages with it.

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

    // Notes the port connected at cycle `cycle`.
    void Connected(std::uint64_t cycle) { lastChange_ = cycle; }
    // Whether the port has settled by cycle `cycle`.
    bool Settled(std::uint64_t cycle) const;

  private:
    struct Entry {
        std::uint64_t cycle;
        std::size_t bytes;
    };
    std::deque<Entry> inRing_;
    std::size_t bytes_ = 0;
    std::uint64_t lastChange_ = 0;  // the cycle of the connection or of the last message
};

}  // namespace platform
