/*
 * Walks the pieces of a bank in order, adding up their lengths to get file offsets, and notes for
 * each recognised message whether it decides a slot, stands behind another message or reaches no
 * slot. The first message at a slot address takes the slot, and PlanSlot says what becomes of it.
 * Pieces for other device numbers are read again as device 0 only to describe them; they decide
 * nothing. SlotsWithWrongChecksum needs no such report and works from the slot records directly.
 */
#include "convert/bank_report.h"

#include "sysex/checksum.h"

namespace {

using namespace ans_layout;

constexpr int32_t kVoiceNameSize = 10;
constexpr uint8_t kDeviceNumberMask = 0x0F;

ChecksumState ChecksumOf(const SysExMessageView& record) {
    // A negative start or payload length means there is no checksum to compare, so the stored byte
    // is read only after this test.
    if (record.checksumStart() < 0 || record.payloadLength() < 0) {
        return ChecksumState::kNone;
    }
    // The checksum stands just before the closing F7: in a dump of 1843 bytes it is at index 1841.
    const uint8_t stored = record.data()[record.length() - 2];
    return SysExChecksum(record.data(), record.length(), record.checksumStart()) == stored
               ? ChecksumState::kRight
               : ChecksumState::kWrong;
}

// A piece whose type byte says bulk dump or parameter change for another device number, read as
// the same message for device number 0; nothing for any other piece.
std::unique_ptr<CSysExMessage> AsDeviceZero(const SysExMessageView& piece, int32_t& deviceNumber) {
    // A piece of known kind needs no second reading, and one that ends at or before the type index
    // has no type byte to read.
    if (piece.kind() != SysExKind::Unknown || piece.length() <= CSysExMessage::kTypeIndex) {
        return nullptr;
    }
    const uint8_t type = piece.data()[CSysExMessage::kTypeIndex];
    // The low four bits are the device number and the rest is the layout: 03 splits into 00, a
    // bulk dump, and device number 3.
    const uint8_t layout = type & static_cast<uint8_t>(~kDeviceNumberMask);
    if ((type & kDeviceNumberMask) == 0 ||
        (layout != CSysExMessage::kBulkDumpType && layout != CSysExMessage::kParameterChangeType)) {
        return nullptr;
    }
    auto copy = std::make_unique<CSysExMessage>();
    // The change is made in a copy, so the piece in the list keeps its own bytes. Classify has to
    // follow the change, because the kind depends on the type byte.
    copy->SetData(piece.data(), piece.length());
    copy->data()[CSysExMessage::kTypeIndex] = layout;
    copy->Classify();
    if (copy->kind() == SysExKind::Unknown) {
        return nullptr;
    }
    // Set only on success, so the caller's number stays as it was for a piece that gives nothing.
    deviceNumber = type & kDeviceNumberMask;
    return copy;
}

// Data bytes 0 to 9 as text when all are printable ASCII, without trailing blanks.
std::string VoiceName(const SysExMessageView& record) {
    if (record.payloadLength() < kVoiceNameSize) {
        return {};
    }
    std::string name(reinterpret_cast<const char*>(record.payload()), kVoiceNameSize);
    for (const char c : name) {
        // Bytes from 80 up fail in either case: they are below 0x20 where char is signed and above
        // 0x7E where it is not.
        if (c < 0x20 || c > 0x7E) {
            return {};
        }
    }
    // For ten blanks the search gives npos, and npos + 1 wraps to 0, so the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace

BankReport ReportBank(const CSysExMessageList& pieces, int64_t firstOffset) {
    BankReport report;
    // The message that took each slot, or null while the slot is free. It is kept because a later
    // message at the same address needs its kind.
    std::array<const SysExMessageView*, kSlotCount> deciding{};
    int64_t offset = firstOffset;
    for (int32_t i = 0; i < pieces.Count(); ++i) {
        const SysExMessageView& piece = pieces.At(i);
        const int64_t start = offset;
        // The offset moves on before a piece can be skipped, since skipped pieces take up file
        // bytes too. From 848, a first piece of 1843 bytes puts the second at 2691.
        offset += piece.length();
        MessageEntry entry;
        std::unique_ptr<CSysExMessage> other = AsDeviceZero(piece, entry.deviceNumber);
        if (piece.kind() == SysExKind::Unknown && other == nullptr) {
            continue;
        }
        const SysExMessageView record = other != nullptr ? SysExMessageView(*other) : piece;
        // Numbers count the listed messages only and start at 1, which leaves 0 free to mean none.
        entry.number = static_cast<int32_t>(report.messages.size()) + 1;
        entry.offset = start;
        entry.kind = record.kind();
        entry.address = record.address();
        entry.dataBytes = record.payloadLength() < 0 ? 0 : record.payloadLength();
        entry.checksum = ChecksumOf(record);
        entry.slot = SlotOfAddress(record.address());
        // Tested before the slot, so a message for another device leaves its slot open to a later
        // message.
        if (other != nullptr) {
            entry.use = MessageUse::kOtherDevice;
        } else if (entry.slot < 0) {
            entry.use = MessageUse::kOutsideSlots;
        } else if (deciding[static_cast<std::size_t>(entry.slot)] == nullptr) {
            const SlotFate fate = PlanSlot(&piece);
            // The slot is taken even when the fate is kEmpty, so a later voice at this address
            // cannot fill it.
            deciding[static_cast<std::size_t>(entry.slot)] = &piece;
            SlotEntry& slot = report.slots[static_cast<std::size_t>(entry.slot)];
            slot.fate = fate;
            slot.messageNumber = entry.number;
            entry.use = fate == SlotFate::kEmpty ? MessageUse::kNotAVoice : MessageUse::kVoice;
            if (fate != SlotFate::kEmpty) {
                slot.name = VoiceName(piece);
            }
            // A copied dump carries its stored checksum into the output, so a wrong one is noted
            // for this fate.
            slot.wrongChecksum =
                fate == SlotFate::kCopied && entry.checksum == ChecksumState::kWrong;
        } else {
            const SlotEntry& slot = report.slots[static_cast<std::size_t>(entry.slot)];
            const SysExMessageView* first = deciding[static_cast<std::size_t>(entry.slot)];
            // Behind a voice, or behind a bulk dump of unusable size, a message counts simply as a
            // later one at the same address.
            const bool hidden = slot.fate == SlotFate::kEmpty &&
                                first->kind() == SysExKind::ParameterChange &&
                                PlanSlot(&piece) != SlotFate::kEmpty;
            entry.use =
                hidden ? MessageUse::kHiddenByParameterChange : MessageUse::kEarlierAtSameAddress;
            entry.decidingNumber = slot.messageNumber;
        }
        report.messages.push_back(entry);
    }
    // Counted over the slots and not the messages, so slots that no message reached are counted as
    // empty.
    for (const SlotEntry& slot : report.slots) {
        report.counts.Add(slot.fate);
    }
    return report;
}

std::vector<int32_t> SlotsWithWrongChecksum(const CSysExMessageList& messages) {
    std::vector<int32_t> slots;
    const SlotRecords records = FindSlotRecords(messages);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const SysExMessageView* record = records[static_cast<std::size_t>(slot)];
        // The fate is tested first because a slot without a record is null here; it plans as
        // kEmpty, and ChecksumOf is then not reached.
        if (PlanSlot(record) == SlotFate::kCopied && ChecksumOf(*record) == ChecksumState::kWrong) {
            slots.push_back(slot);
        }
    }
    return slots;
}

const char* MessageUseText(MessageUse use) {
    switch (use) {
        case MessageUse::kVoice:
            return "voice";
        case MessageUse::kNotAVoice:
            return "not a voice";
        case MessageUse::kEarlierAtSameAddress:
            return "an earlier message at the same address";
        case MessageUse::kHiddenByParameterChange:
            return "hidden by a parameter change";
        case MessageUse::kOutsideSlots:
            return "address outside the slots";
        case MessageUse::kOtherDevice:
            break;
    }
    return "another device number";
}
