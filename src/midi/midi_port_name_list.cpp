/*
 * Takes a snapshot of device names by walking the device numbers up from 0. Each number visited
 * adds one entry, even when its query fails, so a position in names_ matches the device number
 * that was asked.
 */
#include "midi/midi_port_name_list.h"

#include "platform/midi.h"

CMidiPortNameList::CMidiPortNameList(MidiPortDirection direction) {
    platform::MidiSystem& midi = platform::Midi();
    const bool inputs = direction == MidiPortDirection::kInput;
    // The count is asked again before every device: devices may come and go meanwhile.
    for (unsigned device = 0; device < (inputs ? midi.InDeviceCount() : midi.OutDeviceCount());
         ++device) {
        platform::MidiDeviceCaps caps;
        const platform::MidiResult result =
            inputs ? midi.InDeviceCaps(device, caps) : midi.OutDeviceCaps(device, caps);
        names_.push_back(result == platform::MidiResult::kNoError ? caps.productName
                                                                  : std::string());
    }
}
