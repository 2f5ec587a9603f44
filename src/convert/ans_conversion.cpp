#include "convert/ans_conversion.h"

#include <string>

#include "convert/voice_expansion.h"
#include "sysex/byte_buffer.h"
#include "sysex/hex_text.h"

namespace {

using namespace ans_layout;

void AppendBytes(std::vector<uint8_t>& out, const uint8_t* bytes, int32_t count) {
    if (count > 0) {
        out.insert(out.end(), bytes, bytes + count);
    }
}

void AppendBuffer(std::vector<uint8_t>& out, const CByteBuffer& buffer) {
    AppendBytes(out, buffer.data(), buffer.length());
}

// Appends the slot's bulk dump.
void AppendSlotMessage(std::vector<uint8_t>& out, const CMidiDevice& device,
                       const SysExMessageView* record, SlotFate fate, int32_t address) {
    static constexpr std::array<uint8_t, voice_layout::kShortVoiceSize> kEmptyVoice{};
    switch (fate) {
        case SlotFate::kCopied:
            AppendBytes(out, record->data(), record->length());
            return;
        case SlotFate::kWidened:
            AppendBuffer(out, ExpandVoice(device, *record, address));
            return;
        case SlotFate::kRebuilt: {
            std::string dataText;
            hex_text::AppendBytes(dataText, record->payload(),
                                  static_cast<std::size_t>(record->payloadLength()));
            AppendBuffer(out, CByteBuffer(device.BuildBulkDump(address, dataText)));
            return;
        }
        case SlotFate::kEmpty:
            AppendBuffer(out, ExpandVoiceData(device, kEmptyVoice.data(), address));
            return;
    }
}

}  // namespace

const char* SlotFateName(SlotFate fate) {
    switch (fate) {
        case SlotFate::kCopied:
            return "copied";
        case SlotFate::kWidened:
            return "widened";
        case SlotFate::kRebuilt:
            return "rebuilt";
        case SlotFate::kEmpty:
            break;
    }
    return "empty";
}

void SlotCounts::Add(SlotFate fate) {
    switch (fate) {
        case SlotFate::kCopied:
            ++copied;
            break;
        case SlotFate::kWidened:
            ++widened;
            break;
        case SlotFate::kRebuilt:
            ++rebuilt;
            break;
        case SlotFate::kEmpty:
            ++empty;
            break;
    }
}

SlotRecords FindSlotRecords(const CSysExMessageList& list) {
    SlotRecords records{};
    for (int32_t i = 0; i < list.Count(); ++i) {
        const SysExMessageView& record = list.At(i);
        const int32_t slotIndex = SlotOfAddress(record.address());
        if (slotIndex < 0) {
            continue;
        }
        const SysExMessageView*& slot = records[static_cast<std::size_t>(slotIndex)];
        if (slot == nullptr) {
            slot = &record;
        }
    }
    return records;
}

SlotFate PlanSlot(const SysExMessageView* record) {
    if (record == nullptr) {
        return SlotFate::kEmpty;
    }
    if (record->payloadLength() == voice_layout::kLongVoiceSize) {
        return record->kind() == SysExKind::BulkDump ? SlotFate::kCopied : SlotFate::kRebuilt;
    }
    if (record->payloadLength() == voice_layout::kShortVoiceSize) {
        return SlotFate::kWidened;
    }
    return SlotFate::kEmpty;
}

AnsImage ConvertToAns(const CSysExMessageList& list, const CMidiDevice& device,
                      const std::function<void()>& afterSlot) {
    static const CByteBuffer kFileHeader(kFileHeaderText);
    static const CByteBuffer kRecordLength(kRecordLengthText);

    AnsImage image;
    image.bytes.reserve(kFileSize);
    AppendBuffer(image.bytes, kFileHeader);
    const SlotRecords records = FindSlotRecords(list);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const SysExMessageView* record = records[static_cast<std::size_t>(slot)];
        const SlotFate fate = PlanSlot(record);
        image.fates[static_cast<std::size_t>(slot)] = fate;
        image.counts.Add(fate);
        AppendBuffer(image.bytes, kRecordLength);
        AppendSlotMessage(image.bytes, device, record, fate, SlotAddress(slot));
        if (afterSlot) {
            afterSlot();
        }
    }
    return image;
}
