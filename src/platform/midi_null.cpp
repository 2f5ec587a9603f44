/*
 * Blocks the calling thread for the time asked, even without MIDI devices.
 */
#include "platform/midi_null.h"

#include <chrono>
#include <thread>

namespace platform {

void NullMidiSystem::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
