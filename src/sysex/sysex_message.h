#pragma once

// A SysEx message record: a byte buffer that classifies itself, on every change of its bytes, as
// a Yamaha bulk dump, a parameter change or an unknown message.

#include "sysex/byte_buffer.h"

enum class SysExKind : int32_t { Unknown = 0, ParameterChange = 1, BulkDump = 2 };

// What a message's bytes classify as: its kind and address (-1 for Unknown). Only byte 2 decides
// the layout; a message too short for the address bytes of its layout is Unknown.
struct SysExClass {
    SysExKind kind = SysExKind::Unknown;
    int32_t address = -1;
};
SysExClass ClassifySysEx(const uint8_t* data, int32_t length);

// The layout of a message of `kind` and `length` bytes (see CSysExMessage for the fields).
int32_t SysExPayloadIndex(SysExKind kind);
int32_t SysExPayloadLength(SysExKind kind, int32_t length);
int32_t SysExChecksumStart(SysExKind kind);

class CSysExMessage : public CByteBuffer {
  public:
    // Byte layouts recognised by Classify (indexes into the message).
    static constexpr int32_t kTypeIndex = 2;  // decides the layout
    static constexpr uint8_t kBulkDumpType = 0x00;
    static constexpr uint8_t kParameterChangeType = 0x10;
    static constexpr int32_t kBulkCountIndex = 4;
    static constexpr int32_t kBulkAddressIndex = 6;
    static constexpr int32_t kBulkPayloadIndex = 9;
    static constexpr int32_t kBulkOverhead = 11;  // header, count, address, checksum and F7
    static constexpr int32_t kBulkChecksumStart = 4;
    static constexpr int32_t kParameterAddressIndex = 4;
    static constexpr int32_t kParameterPayloadIndex = 7;
    static constexpr int32_t kParameterOverhead = 8;
    static constexpr int32_t kAddressBytes = 3;

    CSysExMessage() = default;
    CSysExMessage(const CSysExMessage&) = delete;
    CSysExMessage& operator=(const CSysExMessage&) = delete;
    CSysExMessage(CSysExMessage&&) = delete;
    CSysExMessage& operator=(CSysExMessage&&) = delete;

    void OnDataChanged() override { Classify(); }

    // Derives kind, address, payload and checksum start from the bytes. A message too short for
    // the address bytes of its layout stays Unknown.
    virtual void Classify();

    SysExKind kind() const { return kind_; }
    // The three address bytes read big-endian; -1 until a layout is recognised.
    int32_t address() const { return address_; }
    // First data byte, or none when the message carries no data byte. Always inside data().
    const uint8_t* payload() const { return payload_; }
    uint8_t* payload() { return payload_; }
    // Number of data bytes; negative for a message too short for its checksum and F7.
    int32_t payloadLength() const { return payloadLength_; }
    // Where checksum summing begins; -1 when the message carries no checksum.
    int32_t checksumStart() const { return checksumStart_; }

  private:
    SysExKind kind_ = SysExKind::Unknown;
    int32_t address_ = -1;
    uint8_t* payload_ = nullptr;
    int32_t payloadLength_ = 0;
    int32_t checksumStart_ = -1;
};
