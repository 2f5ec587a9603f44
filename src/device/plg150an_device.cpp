#include "device/plg150an_device.h"

namespace {

constexpr const char* kParameterChangeTemplate = "N 1n M %B3 %s";

}  // namespace

CPlg150AnDevice::CPlg150AnDevice() {
    deviceName = "PLG150-AN";
    manufacturerId = 0x43;
    modelIdText = "5C";
    CreateDataFolder(deviceName);
}

std::string CPlg150AnDevice::BuildParameterChange(const CParameterInfo& param, int32_t value) {
    const std::string valueText = param.ValueText(value);
    return BuildSysEx(kParameterChangeTemplate, param.MessageAddress(), std::string_view(valueText));
}

std::unique_ptr<CSysExMessage> CPlg150AnDevice::CreateMessage(const uint8_t* bytes,
                                                              int32_t count) const {
    auto message = std::make_unique<CSysExMessage>();
    message->SetData(bytes, count);
    return message;
}
