/*
 * Reads a message's kind and address from its bytes, then derives the payload's place and length
 * and the checksum start from that kind. The layout functions need only kind and length, so
 * message records and views share them. Classify has to run again after the bytes change, because
 * payload_ points into the buffer.
 */
#include "sysex/sysex_message.h"

#include "sysex/checksum.h"

SysExClass ClassifySysEx(const uint8_t* data, int32_t length) {
    // Checked before byte 2 is read, so empty input gives Unknown without touching data.
    if (length <= CSysExMessage::kTypeIndex) {
        return {};
    }
    const uint8_t type = data[CSysExMessage::kTypeIndex];
    SysExKind kind = SysExKind::Unknown;
    int32_t addressIndex = 0;
    if (type == CSysExMessage::kBulkDumpType) {
        kind = SysExKind::BulkDump;
        addressIndex = CSysExMessage::kBulkAddressIndex;
    } else if (type == CSysExMessage::kParameterChangeType) {
        kind = SysExKind::ParameterChange;
        addressIndex = CSysExMessage::kParameterAddressIndex;
    } else {
        return {};
    }
    // A bulk dump needs 6 + 3 = 9 bytes, a parameter change 4 + 3 = 7.
    if (length < addressIndex + CSysExMessage::kAddressBytes) {
        return {};
    }
    return {kind, ReadBigEndian(data + addressIndex, CSysExMessage::kAddressBytes)};
}

int32_t SysExPayloadIndex(SysExKind kind) {
    switch (kind) {
        case SysExKind::BulkDump:
            return CSysExMessage::kBulkPayloadIndex;
        case SysExKind::ParameterChange:
            return CSysExMessage::kParameterPayloadIndex;
        case SysExKind::Unknown:
            break;
    }
    return -1;
}

int32_t SysExPayloadLength(SysExKind kind, int32_t length) {
    switch (kind) {
        case SysExKind::BulkDump:
            // A 12-byte dump has one data byte, at index 9; a 9-byte one is still classified but
            // gives -2.
            return length - CSysExMessage::kBulkOverhead;
        case SysExKind::ParameterChange:
            return length - CSysExMessage::kParameterOverhead;
        case SysExKind::Unknown:
            break;
    }
    return 0;
}

int32_t SysExChecksumStart(SysExKind kind) {
    return kind == SysExKind::BulkDump ? CSysExMessage::kBulkChecksumStart : -1;
}

void CSysExMessage::Classify() {
    const SysExClass found = ClassifySysEx(data(), length());
    kind_ = found.kind;
    address_ = found.address;
    payloadLength_ = SysExPayloadLength(kind_, length());
    // The length test also keeps the index -1 of an Unknown message out of the pointer arithmetic.
    payload_ = payloadLength_ > 0 ? data() + SysExPayloadIndex(kind_) : nullptr;
    checksumStart_ = SysExChecksumStart(kind_);
}
