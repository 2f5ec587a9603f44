#pragma once

// A classified SysEx message over bytes that something else owns: what a message list holds for
// each of its records, in 16 bytes, with the same fields as a CSysExMessage.

#include <cstdint>
#include <string>

#include "sysex/sysex_message.h"

class SysExMessageView {
  public:
    SysExMessageView() = default;
    // Classifies the `length` bytes at `data`, which must outlive the view.
    SysExMessageView(const uint8_t* data, int32_t length);
    // Views the message's bytes, classified the same way; the message must outlive the view.
    // Converts implicitly, as an owner of bytes does to its view.
    SysExMessageView(const CSysExMessage& message);

    const uint8_t* data() const { return data_; }
    int32_t length() const { return length_; }
    SysExKind kind() const { return static_cast<SysExKind>(kindAndAddress_ >> kKindShift); }
    // The three address bytes read big-endian; -1 when the message is Unknown.
    int32_t address() const {
        return kind() == SysExKind::Unknown ? -1
                                            : static_cast<int32_t>(kindAndAddress_ & kAddressMask);
    }
    // First data byte, or none when the message carries no data byte.
    const uint8_t* payload() const {
        return payloadLength() > 0 ? data_ + SysExPayloadIndex(kind()) : nullptr;
    }
    // Number of data bytes; negative for a message too short for its checksum and F7.
    int32_t payloadLength() const { return SysExPayloadLength(kind(), length_); }
    // Where checksum summing begins; -1 when the message carries no checksum.
    int32_t checksumStart() const { return SysExChecksumStart(kind()); }

    // The bytes as hex text.
    std::string ToHexText() const;

    // The same message over a copy of its bytes at `data`.
    void MoveTo(const uint8_t* data) { data_ = data; }

  private:
    // The kind sits above the 24 address bits.
    static constexpr int kKindShift = 24;
    static constexpr uint32_t kAddressMask = 0xFFFFFF;

    const uint8_t* data_ = nullptr;
    int32_t length_ = 0;
    uint32_t kindAndAddress_ = 0;
};
