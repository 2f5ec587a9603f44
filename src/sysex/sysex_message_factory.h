#pragma once

// Whatever makes SysEx message records from raw bytes; the device is the one in this system.

#include <cstdint>
#include <memory>

#include "sysex/sysex_message.h"
#include "sysex/sysex_message_view.h"

class CSysExMessageFactory {
  public:
    virtual ~CSysExMessageFactory() = default;
    // A new record holding a copy of the `count` bytes, already classified. With no bytes or a
    // count of 0 or less the record is empty and Unknown.
    virtual std::unique_ptr<CSysExMessage> CreateMessage(const uint8_t* bytes,
                                                         int32_t count) const = 0;
    // The same classification of the `count` bytes at `bytes` without a copy, for the readers
    // that keep many records over bytes they own.
    virtual SysExMessageView ViewMessage(const uint8_t* bytes, int32_t count) const {
        return SysExMessageView(bytes, count);
    }
};
