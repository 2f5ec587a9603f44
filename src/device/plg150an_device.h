#pragma once

// The Yamaha PLG150-AN plug-in board.

#include "device/midi_device.h"

class CPlg150AnDevice : public CMidiDevice {
public:
    CPlg150AnDevice();

    std::string BuildParameterChange(const CParameterInfo& param, int32_t value) override;
    std::unique_ptr<CSysExMessage> CreateMessage(const uint8_t* bytes,
                                                 int32_t count) const override;
};
