/*
 * Converts a list of SysEx messages to the bytes of an ANS file in two passes over the slots. The
 * first picks a message for each slot and settles its fate; the second writes the records in slot
 * order according to those fates. The fate also tells the writer whether it may use the slot's
 * message, which can be null. The chosen messages are borrowed, so the list must stay unchanged
 * until the image is written.
 */
#include "convert/ans_conversion.h"

#include <cstring>
#include <optional>

#include "convert/voice_message_frame.h"
#include "sysex/byte_buffer.h"

namespace {

using namespace ans_layout;

// Writes the slot's bulk dump, voice_layout::kVoiceMessageSize bytes, to `out`. `frame` is
// borrowed, and may be none when the slot's voice is copied.
void WriteSlotMessage(uint8_t* out, const CVoiceMessageFrame* frame, const SysExMessageView* record,
                      SlotFate fate, int32_t address) {
    // An empty slot is written as a short voice of zeros, widened the same way as a real short
    // voice.
    static constexpr std::array<uint8_t, voice_layout::kShortVoiceSize> kEmptyVoice{};
    switch (fate) {
        // The message goes in byte for byte, a wrong checksum included. `address` is not needed,
        // as FindSlotRecords chose this message by that same address.
        case SlotFate::kCopied:
            // A bulk dump of 1832 data bytes is the slot's 1843 bytes long.
            std::memcpy(out, record->data(), voice_layout::kVoiceMessageSize);
            return;
        case SlotFate::kWidened:
            frame->WriteWidened(address, record->payload(), out);
            return;
        case SlotFate::kRebuilt:
            frame->WriteMessage(address, record->payload(), out);
            return;
        case SlotFate::kEmpty:
            frame->WriteWidened(address, kEmptyVoice.data(), out);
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

// When several messages have the same slot's address, the first in the list wins and the later
// ones are ignored. Slots without a message stay null.
SlotRecords FindSlotRecords(const CSysExMessageList& list) {
    SlotRecords records{};
    for (int32_t i = 0; i < list.Count(); ++i) {
        const SysExMessageView& record = list.At(i);
        const int32_t slotIndex = SlotOfAddress(record.address());
        if (slotIndex < 0) {
            continue;
        }
        // A reference to the array's element, so that the assignment below fills the slot itself
        // and not a local copy.
        const SysExMessageView*& slot = records[static_cast<std::size_t>(slotIndex)];
        if (slot == nullptr) {
            slot = &record;
        }
    }
    return records;
}

// The payload's length decides first, the kind second. A long voice is copied if it came as a bulk
// dump and rebuilt otherwise; a short one is widened whatever its kind. A message of another
// length leaves its slot empty, so kEmpty does not mean that `record` is null.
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
    AnsImage image;
    ConvertToAns(list, device, image, afterSlot);
    return image;
}

void ConvertToAns(const CSysExMessageList& list, const CMidiDevice& device, AnsImage& image,
                  const std::function<void()>& afterSlot) {
    static const CByteBuffer kFileHeader(kFileHeaderText);
    static const CByteBuffer kRecordLength(kRecordLengthText);

    const SlotRecords records = FindSlotRecords(list);
    // The caller may pass an image used for an earlier bank; without this reset, Add would count
    // on from the old totals.
    image.counts = {};
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const SlotFate fate = PlanSlot(records[static_cast<std::size_t>(slot)]);
        image.fates[static_cast<std::size_t>(slot)] = fate;
        image.counts.Add(fate);
    }
    // A bank of nothing but copied voices needs no message made.
    std::optional<CVoiceMessageFrame> frame;
    // A single slot that is not copied is enough to need the frame: 127 copied voices and one
    // empty slot still build it. This is what lets WriteSlotMessage use `frame` without a test for
    // the other three fates.
    if (image.counts.copied < kSlotCount) {
        frame.emplace(device);
    }

    image.bytes.resize(kFileSize);  // every byte is written below
    uint8_t* out = image.bytes.data();
    std::memcpy(out, kFileHeader.data(), kFileHeaderSize);
    out += kFileHeaderSize;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        std::memcpy(out, kRecordLength.data(), kRecordLengthSize);
        WriteSlotMessage(out + kRecordLengthSize, frame ? &*frame : nullptr,
                         records[static_cast<std::size_t>(slot)],
                         image.fates[static_cast<std::size_t>(slot)], SlotAddress(slot));
        // `out` moves by whole records, the length field and the dump together, which is the same
        // layout that SlotAddress's slot order follows through the file.
        out += kSlotRecordSize;
        // Calling an empty std::function would throw, so the callback is optional. It runs once
        // for each slot, empty ones included, after that slot's record is complete.
        if (afterSlot) {
            afterSlot();
        }
    }
}
