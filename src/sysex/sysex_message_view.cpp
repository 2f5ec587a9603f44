/*
 * Classifies the bytes once, on construction, and packs kind and address into one word that the
 * later queries read.
 */
#include "sysex/sysex_message_view.h"

#include "sysex/hex_text.h"

SysExMessageView::SysExMessageView(const uint8_t* data, int32_t length)
    : data_(data), length_(length) {
    const SysExClass found = ClassifySysEx(data, length);
    // The address -1 of an Unknown message is cut to 0xFFFFFF here, so address() has to test the
    // kind first.
    kindAndAddress_ = static_cast<uint32_t>(found.kind) << kKindShift |
                      (static_cast<uint32_t>(found.address) & kAddressMask);
}

SysExMessageView::SysExMessageView(const CSysExMessage& message)
    : SysExMessageView(message.data(), message.length()) {}

std::string SysExMessageView::ToHexText() const {
    std::string text;
    hex_text::AppendBytes(text, data_, static_cast<std::size_t>(length_));
    return text;
}
