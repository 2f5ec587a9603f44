/*
 * Serves parameter requests from four blocks held in memory: BuildParameterRequest yields an empty
 * text, and RequestParameter feeds the blocks through ProcessBytes whatever parameter is asked
 * for. SetParameter keeps the blocks in step with edits by copying value bytes out of the same
 * change message that BuildParameterChange describes.
 */
#include "device/plg150an_device.h"

#include "sysex/checksum.h"

namespace {

constexpr const char* kParameterChangeTemplate = "N 1n M %B3 %s";
constexpr int32_t kBlockAddressMask = 0xFFFF00;
constexpr int32_t kBlockIndexMask = 0xFF;
constexpr uint8_t kMissingValueByte = 0xFF;
constexpr uint8_t kDataByteMask = 0x7F;

}  // namespace

CPlg150AnDevice::CPlg150AnDevice() {
    deviceName = "PLG150-AN";
    manufacturerId = 0x43;
    modelIdText = "5C";
    CreateDataFolder(deviceName);
    database.LoadFromResource(kDatabaseResourceId);
    blocks[0].FromHexText(BuildBulkDump(kBlock1Address, kBlock1Data));
    // Rebuild takes the database and dataFolder, so the definitions are loaded before it runs.
    voiceBanks.Rebuild(database, dataFolder, "VOICES");
    SetStatus(kConnected);
}

std::string CPlg150AnDevice::BuildParameterRequest(const CParameterInfo&) {
    return {};
}

std::string CPlg150AnDevice::BuildParameterChange(const CParameterInfo& param, int32_t value) {
    const std::string valueText = param.ValueText(value);
    return BuildSysEx(kParameterChangeTemplate, param.MessageAddress(),
                      std::string_view(valueText));
}

void CPlg150AnDevice::RequestParameter(const CParameterInfo&) {
    for (CSysExMessage& block : blocks) {
        ProcessBytes(block.data(), block.length(), false);
    }
}

void CPlg150AnDevice::SetParameter(const CParameterInfo& param, int32_t value, bool echo) {
    CMidiDevice::SetParameter(param, value, echo);
    CSysExMessage change;
    change.FromHexText(BuildParameterChange(param, value));
    const int32_t address = param.MessageAddress();
    // The low byte of the address is the position inside a block: 0x100203 splits into block
    // 0x100200 and index 3.
    const int32_t blockAddress = address & kBlockAddressMask;
    const int32_t index = address & kBlockIndexMask;
    // Pointers make the writes reach the members and not copies. blocks[0] is left out, so an edit
    // never changes its data.
    for (CSysExMessage* block : {&blocks[2], &blocks[1], &blocks[3]}) {
        if (block->address() != blockAddress || param.groups <= 0) {
            continue;
        }
        for (int32_t i = 0; i < param.groups; ++i) {
            // When the change has fewer payload bytes than the parameter has groups, FF stands in
            // and is stored as 7F after masking.
            const uint8_t byte = change.payload() != nullptr && i < change.payloadLength()
                                     ? change.payload()[i]
                                     : kMissingValueByte;
            // With index 10, four groups and a payload of 12 bytes, positions 10 and 11 are stored
            // while 12 and 13 are skipped.
            if (block->payload() == nullptr || index + i >= block->payloadLength()) {
                continue;
            }
            block->payload()[index + i] = byte & kDataByteMask;
            // With a payload the checksum byte follows it, inside the block's message.
            if (block->checksumStart() != -1) {
                WriteSysExChecksum(*block, block->checksumStart());
            }
        }
    }
}

void CPlg150AnDevice::ReloadBanks() {
    voiceBanks.Rebuild(database, dataFolder, "VOICES");
}

std::unique_ptr<CSysExMessage> CPlg150AnDevice::CreateMessage(const uint8_t* bytes,
                                                              int32_t count) const {
    auto message = std::make_unique<CSysExMessage>();
    message->SetData(bytes, count);
    return message;
}

int32_t CPlg150AnDevice::QueryPair(int32_t, int32_t) {
    return 0;
}
