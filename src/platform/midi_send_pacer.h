#pragma once

// Spaces out the bytes sent to a MIDI system that takes only so many in each of its cycles (a
// JACK server passes at most one port buffer per cycle and drops the rest): a bucket that holds
// at most a burst of bytes and refills at a steady rate.

#include <chrono>
#include <cstddef>

namespace platform {

class MidiSendPacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts full at `start`. Both numbers are above 0.
    MidiSendPacer(double bytesPerSecond, double burstBytes, Clock::time_point start);

    // Takes `bytes` out of the bucket as sent at `now` plus the answered wait: zero when they may
    // go at once, else how long the caller waits first. A message larger than the burst waits
    // for a full bucket and leaves it owing the rest.
    Clock::duration Reserve(std::size_t bytes, Clock::time_point now);

  private:
    double bytesPerSecond_;
    double burstBytes_;
    double available_;
    Clock::time_point last_;
};

}  // namespace platform
