/*
 * Keeps a balance of bytes that may go out now, lets it fall below zero for oversized messages,
 * and turns a shortfall into a wait.
 */
#include "platform/midi_send_pacer.h"

#include <algorithm>

namespace platform {

MidiSendPacer::MidiSendPacer(double bytesPerSecond, double burstBytes, Clock::time_point start)
    : bytesPerSecond_(bytesPerSecond),
      burstBytes_(burstBytes),
      available_(burstBytes),
      last_(start) {}

MidiSendPacer::Clock::duration MidiSendPacer::Reserve(std::size_t bytes, Clock::time_point now) {
    if (now > last_) {
        const double elapsed = std::chrono::duration<double>(now - last_).count();
        available_ = std::min(burstBytes_, available_ + elapsed * bytesPerSecond_);
        last_ = now;
    }
    // With 1000 bytes per second and a burst of 100, a 150-byte message on a full bucket goes at
    // once and leaves -50; 10 bytes right after it wait 60 ms.
    const double wanted = std::min(static_cast<double>(bytes), burstBytes_);
    Clock::duration wait{0};
    if (available_ < wanted) {
        wait = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>((wanted - available_) / bytesPerSecond_));
        available_ = wanted;
        // The waited time is already counted as refill, so last_ moves past it; otherwise the next
        // call would credit it twice.
        last_ += wait;
    }
    available_ -= static_cast<double>(bytes);
    return wait;
}

}  // namespace platform
