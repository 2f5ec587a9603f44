#pragma once

// The framework device: one MIDI instrument's identity, data folder, message factory and the
// SysEx messages built from its templates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sysex/parameter_info.h"
#include "sysex/sysex_message_factory.h"
#include "sysex/sysex_template.h"

// The current user's application-data folder; empty text when the system gives none.
std::string GetAppDataFolder();

class CMidiDevice : public CSysExMessageFactory {
public:
    CMidiDevice() = default;
    ~CMidiDevice() override = default;
    CMidiDevice(const CMidiDevice&) = delete;
    CMidiDevice& operator=(const CMidiDevice&) = delete;

    // The parameter-change message text for a parameter and a value.
    virtual std::string BuildParameterChange(const CParameterInfo& param, int32_t value) = 0;

    // Expands a template with this device's identity; the argument-list form.
    std::string BuildSysExList(std::string_view sysexTemplate,
                               std::span<const SysExArgument> arguments) const;

    // Expands a template with this device's identity; integers for %B, %b, %n and texts for %s.
    template <typename... Arguments>
    std::string BuildSysEx(std::string_view sysexTemplate, const Arguments&... arguments) const {
        const SysExArgument list[] = {SysExArgument(arguments)..., SysExArgument(int32_t{0})};
        return BuildSysExList(sysexTemplate, std::span(list, sizeof...(Arguments)));
    }

    std::string SysExHeaderText() const;
    std::string SysExTailText() const;

    // A bulk dump of `data` (hex text) for the low 24 bits of `address`, with byte count and
    // checksum.
    std::string BuildBulkDump(int32_t address, std::string_view data) const;

    // Creates <app data>/Quintara/CMidiDevice/<name> folder by folder and sets dataFolder to it.
    // Without an application-data folder nothing is created and dataFolder is empty.
    void CreateDataFolder(const std::string& name);

    std::string GetDeviceName() const { return deviceName; }
    std::string GetDataFolder() const { return dataFolder; }

    int32_t manufacturerId = 0;
    std::string deviceName;
    std::string modelIdText;
    int32_t deviceNumber = 0;
    std::string dataFolder;
};
