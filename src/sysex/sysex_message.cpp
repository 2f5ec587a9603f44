#include "sysex/sysex_message.h"

#include "sysex/checksum.h"

void CSysExMessage::Classify() {
    kind_ = SysExKind::Unknown;
    address_ = -1;
    payload_ = nullptr;
    payloadLength_ = 0;
    checksumStart_ = -1;
    if (length() <= kTypeIndex) {
        return;
    }
    const uint8_t type = data()[kTypeIndex];
    int32_t addressIndex = 0;
    int32_t payloadIndex = 0;
    int32_t overhead = 0;
    if (type == kBulkDumpType) {
        addressIndex = kBulkAddressIndex;
        payloadIndex = kBulkPayloadIndex;
        overhead = kBulkOverhead;
    } else if (type == kParameterChangeType) {
        addressIndex = kParameterAddressIndex;
        payloadIndex = kParameterPayloadIndex;
        overhead = kParameterOverhead;
    } else {
        return;
    }
    if (length() < addressIndex + kAddressBytes) {
        return;
    }
    kind_ = type == kBulkDumpType ? SysExKind::BulkDump : SysExKind::ParameterChange;
    address_ = ReadBigEndian(data() + addressIndex, kAddressBytes);
    payloadLength_ = length() - overhead;
    payload_ = payloadLength_ > 0 ? data() + payloadIndex : nullptr;
    if (type == kBulkDumpType) {
        checksumStart_ = kBulkChecksumStart;
    }
}
