#pragma once

// What the conversion makes of every message of a bank: which slot each message decides, and why
// the others reach no slot; what each slot becomes, from which message, with the voice's name.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/ans_conversion.h"
#include "sysex/sysex_message_list.h"

// Why a message does or does not decide a slot.
enum class MessageUse {
    kVoice,                 // decides its slot, which gets a voice from it
    kNotAVoice,             // decides its slot, but its data size is no voice's: the slot is empty
    kEarlierAtSameAddress,  // an earlier message at the same address decides the slot
    kHiddenByParameterChange,  // a voice behind an earlier parameter change that is no voice
    kOutsideSlots,             // its address is none of the 128 slot addresses
    kOtherDevice,              // a bulk dump or parameter change for another device number
};

enum class ChecksumState { kNone, kRight, kWrong };

struct MessageEntry {
    int32_t number = 0;                   // 1, 2, ... in file order
    int64_t offset = 0;                   // where the message starts in the file
    SysExKind kind = SysExKind::Unknown;  // the layout, also for another device number's message
    int32_t deviceNumber = 0;
    int32_t address = -1;
    int32_t dataBytes = 0;
    ChecksumState checksum = ChecksumState::kNone;
    MessageUse use = MessageUse::kOutsideSlots;
    int32_t slot = -1;           // the slot of its address, or -1
    int32_t decidingNumber = 0;  // for a message behind another: the other's number
};

struct SlotEntry {
    SlotFate fate = SlotFate::kEmpty;
    int32_t messageNumber = 0;   // the message that decides the slot, or 0 for none
    std::string name;            // the voice's name, or empty when it has no readable one
    bool wrongChecksum = false;  // a copied voice whose checksum is wrong
};

struct BankReport {
    std::vector<MessageEntry> messages;  // the bank's bulk dumps and parameter changes
    std::array<SlotEntry, ans_layout::kSlotCount> slots{};
    SlotCounts counts;
};

// The report for `pieces`, every piece of a bank in file order (as read with keepAll), the first
// of them starting at `firstOffset`. Pieces of no known layout are left out.
BankReport ReportBank(const CSysExMessageList& pieces, int64_t firstOffset);

// The slots that get a copied voice with a wrong checksum, in slot order.
std::vector<int32_t> SlotsWithWrongChecksum(const CSysExMessageList& messages);

const char* MessageUseText(MessageUse use);
