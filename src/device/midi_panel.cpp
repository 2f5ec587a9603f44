/*
 * Forwards one message to a panel's controls, rereading the list's size at each step.
 */
#include "device/midi_device_sink.h"

void CMidiPanel::Refresh(const CSysExMessage& message) {
    if (!enabled || window.expired()) {
        return;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->Refresh(message);
    }
}
