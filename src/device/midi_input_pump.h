#pragma once

// Drains a device's MIDI input from the UI loop: a thread timer of the window system calls the
// device's ReceiveInput every kPeriodMs for as long as the pump lives, so what the MIDI system's
// thread received is processed on the UI thread. A program without a window system has no such
// timers and calls ReceiveInput from its own poll instead.

#include <cstdint>

#include "platform/ui.h"

class CMidiDevice;

class CMidiInputPump {
  public:
    static constexpr uint32_t kPeriodMs = 5;

    // `device` is borrowed and must outlive the pump.
    explicit CMidiInputPump(CMidiDevice* device);
    // Stops the timer.
    ~CMidiInputPump();
    CMidiInputPump(const CMidiInputPump&) = delete;
    CMidiInputPump& operator=(const CMidiInputPump&) = delete;

  private:
    CMidiDevice* device_;  // borrowed
    platform::TimerId timer_ = 0;
};
