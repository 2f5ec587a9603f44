#include "platform/midi_jack_ring.h"

namespace platform {

namespace {

// A cycle that began after the send has surely emptied the ring of it.
constexpr std::uint64_t kCyclesToEmpty = 2;
// The count may go up once more for the cycle that ran while the port changed, once for the
// first cycle that began after it (it empties the ring into a port the graph connects, and the
// other end reads the port in that cycle), and once more when that cycle has ended.
constexpr std::uint64_t kCyclesToSettle = 3;

}  // namespace

bool JackRingBook::Fits(std::size_t count, std::uint64_t cycle) {
    while (!inRing_.empty() && inRing_.front().cycle + kCyclesToEmpty <= cycle) {
        bytes_ -= inRing_.front().bytes;
        inRing_.pop_front();
    }
    return EverFits(count) && bytes_ + count + kLengthBytes <= kRingBytes;
}

void JackRingBook::Sent(std::size_t count, std::uint64_t cycle) {
    inRing_.push_back({cycle, count + kLengthBytes});
    bytes_ += count + kLengthBytes;
    lastChange_ = cycle;
}

bool JackRingBook::Settled(std::uint64_t cycle) const {
    return lastChange_ + kCyclesToSettle <= cycle;
}

}  // namespace platform
