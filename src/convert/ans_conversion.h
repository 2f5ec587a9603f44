#pragma once

// Turning the messages of a bank into the bytes of an ANS file, slot by slot.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "convert/ans_layout.h"
#include "device/midi_device.h"
#include "sysex/sysex_message_list.h"

// What a voice slot of the output holds.
enum class SlotFate {
    kCopied,   // the input's bulk dump of 1832 data bytes, byte for byte
    kWidened,  // the input's 296 data bytes, widened and rebuilt
    kRebuilt,  // 1832 data bytes of a message that is no bulk dump (a parameter change), rebuilt
    kEmpty,    // no usable record: 296 zero bytes, widened and rebuilt
};

const char* SlotFateName(SlotFate fate);

struct SlotCounts {
    int32_t copied = 0;
    int32_t widened = 0;
    int32_t rebuilt = 0;
    int32_t empty = 0;

    int32_t voices() const { return copied + widened + rebuilt; }
    void Add(SlotFate fate);
};

// For every slot, the first record in list order whose address is the slot's, or none; one pass
// over the list. The list keeps ownership.
using SlotRecords = std::array<const SysExMessageView*, ans_layout::kSlotCount>;
SlotRecords FindSlotRecords(const CSysExMessageList& list);

// What a slot's record (or none) becomes.
SlotFate PlanSlot(const SysExMessageView* record);

struct AnsImage {
    std::vector<uint8_t> bytes;  // always ans_layout::kFileSize bytes
    std::array<SlotFate, ans_layout::kSlotCount> fates{};
    SlotCounts counts;
};

// The whole ANS file for the list's voices. `afterSlot`, when given, runs once after each slot.
AnsImage ConvertToAns(const CSysExMessageList& list, const CMidiDevice& device,
                      const std::function<void()>& afterSlot = {});

// The same into `image`, whose bytes are overwritten in place: converting bank after bank into
// one image allocates and clears its 236,430 bytes only once.
void ConvertToAns(const CSysExMessageList& list, const CMidiDevice& device, AnsImage& image,
                  const std::function<void()>& afterSlot = {});
