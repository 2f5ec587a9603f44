#include "device/midi_device.h"

#include "platform/files.h"

namespace {

constexpr const char* kBulkDumpTemplate = "N 0n M #2 %B3 %s X4";
constexpr int32_t kAddressMask = 0xFFFFFF;

}  // namespace

std::string GetAppDataFolder() { return platform::AppDataFolder(); }

std::string CMidiDevice::BuildSysExList(std::string_view sysexTemplate,
                                        std::span<const SysExArgument> arguments) const {
    const SysExIdentity identity{manufacturerId, modelIdText, deviceNumber};
    return ExpandSysExTemplate(identity, sysexTemplate, arguments);
}

std::string CMidiDevice::SysExHeaderText() const { return ::SysExHeaderText(manufacturerId); }

std::string CMidiDevice::SysExTailText() const { return ::SysExTailText(); }

std::string CMidiDevice::BuildBulkDump(int32_t address, std::string_view data) const {
    return BuildSysEx(kBulkDumpTemplate, address & kAddressMask, data);
}

void CMidiDevice::CreateDataFolder(const std::string& name) {
    const std::string appData = GetAppDataFolder();
    if (appData.empty()) {
        dataFolder.clear();
        return;
    }
    const std::string quintara = appData + platform::kPathSeparator + "Quintara";
    const std::string framework = quintara + platform::kPathSeparator + "CMidiDevice";
    platform::CreateFolder(quintara);
    platform::CreateFolder(framework);
    dataFolder = framework + platform::kPathSeparator + name;
    platform::CreateFolder(dataFolder);
}
