/*
 * Ties a timer to the object's lifetime; its callback captures this, so the destructor has to kill
 * it.
 */
#include "device/midi_input_pump.h"

#include "device/midi_device.h"

CMidiInputPump::CMidiInputPump(CMidiDevice* device) : device_(device) {
    timer_ =
        platform::Ui().SetTimer(kPeriodMs, [this](platform::TimerId) { device_->ReceiveInput(); });
}

CMidiInputPump::~CMidiInputPump() {
    if (timer_ != 0) {
        platform::Ui().KillTimer(timer_);
    }
}
