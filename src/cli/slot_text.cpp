/*
 * Formats a message address as three hex bytes, and builds on that the warning that names a slot
 * by its number and its address.
 */
#include "cli/slot_text.h"

#include "convert/ans_layout.h"
#include "sysex/number_text.h"

namespace {

constexpr int32_t kAddressBytes = 3;

}  // namespace

std::string AddressText(int32_t address) {
    std::string text = HexBytesText(address, kAddressBytes);
    text.pop_back();  // the trailing blank of every rendered byte
    return text;
}

std::string WrongChecksumText(int32_t slot) {
    return "warning: slot " + std::to_string(slot) + " (" +
           AddressText(ans_layout::SlotAddress(slot)) + ") copies a voice with a wrong checksum";
}
