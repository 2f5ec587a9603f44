/*
 * Builds the ANS image of one bank and the ascending list of slots to send from it. A W2B bank is
 * converted in memory and just its filled slots are checked and listed; an ANS file must pass in
 * all its slots and has them all listed. Both paths find a dump with SlotDump and judge it with
 * DumpProblem. SetDeviceNumber belongs after loading, because the checks compare against a header
 * with device number 0.
 */
#include "cli/send_bank.h"

#include <algorithm>

#include "cli/bank_source.h"
#include "cli/job_plan.h"
#include "cli/slot_text.h"
#include "convert/ans_conversion.h"
#include "convert/bank_report.h"
#include "convert/conversion_ui.h"
#include "platform/files.h"
#include "sysex/byte_buffer.h"
#include "sysex/sysex_message_view.h"

namespace {

using ans_layout::kFileHeaderSize;
using ans_layout::kRecordLengthSize;
using ans_layout::kSlotCount;
using ans_layout::kSlotRecordSize;
using voice_layout::kVoiceMessageSize;

// Byte 2 of a bulk dump: its type in the high four bits, the device number in the low four.
constexpr std::size_t kDeviceNumberIndex = CSysExMessage::kTypeIndex;
constexpr uint8_t kStartOfExclusive = 0xF0;
constexpr uint8_t kEndOfExclusive = 0xF7;
constexpr uint8_t kDataByteLimit = 0x80;
// A bulk dump's byte count: two groups of 7 bits, the high one first.
constexpr int kCountGroupBits = 7;
// After the device's SysEx header (F0 and maker), a voice dump's type with device number 0 and
// the model.
constexpr const char* kBulkTypeAndModelTemplate = "0n M";

// Skips the file header, the whole records before `slot` and this record's own length field, so
// the result is the index of the dump's F0. The slot is not range-checked here.
std::size_t DumpOffset(int32_t slot) {
    return static_cast<std::size_t>(kFileHeaderSize + slot * kSlotRecordSize + kRecordLengthSize);
}

// The image and the slot list stay empty, so a caller has to look at `failure` before using them.
SendBank Failed(std::string text, std::error_code reason = {}) {
    SendBank bank;
    bank.failure = std::move(text);
    bank.reason = reason;
    return bank;
}

// The length test comes first, as std::equal would otherwise read past the end of a short span.
bool StartsWith(std::span<const uint8_t> bytes, const CByteBuffer& start) {
    const auto length = static_cast<std::size_t>(start.length());
    return bytes.size() >= length && std::equal(start.data(), start.data() + length, bytes.data());
}

// Returns empty text for a good dump. The span must not be empty and must reach past the count
// bytes; the callers pass SlotDump's full kVoiceMessageSize bytes. The framing is tested before
// the fields, so the fields are read from bytes known to be below 80. The checksum is not looked
// at.
std::string DumpProblem(std::span<const uint8_t> dump, int32_t slot, const CByteBuffer& header) {
    const std::string where = "slot " + std::to_string(slot) + ": ";
    if (dump.front() != kStartOfExclusive || dump.back() != kEndOfExclusive ||
        std::any_of(dump.begin() + 1, dump.end() - 1,
                    [](uint8_t byte) { return byte >= kDataByteLimit; })) {
        return where + "not one SysEx message";
    }
    const SysExMessageView view(dump.data(), static_cast<int32_t>(dump.size()));
    // For the 1832 data bytes of a long voice the two groups are 0E and 28: 14 << 7 is 1792, and
    // 1792 | 40 is 1832. The groups cannot overlap, since the test above has ruled out a low one
    // of 80 or more.
    const int count = dump[CSysExMessage::kBulkCountIndex] << kCountGroupBits |
                      dump[CSysExMessage::kBulkCountIndex + 1];
    if (!StartsWith(dump, header) || view.kind() != SysExKind::BulkDump ||
        count != voice_layout::kLongVoiceSize || view.address() != ans_layout::SlotAddress(slot) ||
        view.payloadLength() != voice_layout::kLongVoiceSize) {
        return where + "not the voice bulk dump for " + AddressText(ans_layout::SlotAddress(slot));
    }
    return {};
}

// The bytes each dump must start with, up to the model. They are joined as text and then parsed,
// so the blank keeps the two parts' bytes apart.
CByteBuffer BulkHeader(const CMidiDevice& device) {
    return CByteBuffer(device.SysExHeaderText() + " " +
                       device.BuildSysEx(kBulkTypeAndModelTemplate));
}

SendBank LoadW2b(const std::string& argument, const CMidiDevice& device) {
    const BankRead read = ReadBankArgument(argument, device, false);
    switch (read.outcome) {
        case BankReadOutcome::kRead:
            break;
        case BankReadOutcome::kMissing:
            return Failed(GetConversionMessage(ConversionMessageId::kInputNotFound).text,
                          read.error);
        case BankReadOutcome::kUnreadable:
            return Failed(GetConversionMessage(ConversionMessageId::kCannotRead).text, read.error);
    }
    // Without this test a bank with no voices would convert to an image of blank dumps with no
    // slot to send.
    if (!HasAnyVoice(read.messages)) {
        return Failed(GetConversionMessage(ConversionMessageId::kNoVoices).text);
    }
    AnsImage converted = ConvertToAns(read.messages, device);
    SendBank bank;
    bank.image = std::move(converted.bytes);
    // A voice copied as it stands may hold bytes that are no SysEx data; those go to no board.
    const CByteBuffer header = BulkHeader(device);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // An empty slot still has a blank dump in the image. Leaving it out of `slots` keeps that
        // blank from being sent to the board.
        if (converted.fates[static_cast<std::size_t>(slot)] == SlotFate::kEmpty) {
            continue;
        }
        const std::string problem = DumpProblem(SlotDump(bank.image, slot), slot, header);
        // One bad voice fails the whole bank, and the slots gathered so far are dropped with it.
        if (!problem.empty()) {
            return Failed("Cannot send W2B file! (" + problem + ")");
        }
        bank.slots.push_back(slot);
    }
    // A wrong checksum does not fail the bank; the slots are kept so that the sender can warn
    // about them.
    bank.wrongChecksumSlots = SlotsWithWrongChecksum(read.messages);
    return bank;
}

SendBank LoadAns(const std::string& path, const CMidiDevice& device) {
    platform::FileBytes file =
        platform::ReadFileFrom(path, 0, static_cast<std::size_t>(ans_layout::kFileSize));
    switch (file.status) {
        case platform::ReadStatus::kOk:
            break;
        case platform::ReadStatus::kMissing:
            return Failed("ANS file not found!", file.error);
        default:
            return Failed("Cannot read ANS file!", file.error);
    }
    const std::span<const uint8_t> bytes(file.bytes.get(), file.size);
    const std::string problem = AnsLayoutProblem(bytes, device);
    if (!problem.empty()) {
        return Failed("Not an ANS file! (" + problem + ")");
    }
    SendBank bank;
    bank.image.assign(bytes.begin(), bytes.end());
    // Every slot is listed, blank voices included, unlike the W2B path, which knows each slot's
    // fate from the conversion.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        bank.slots.push_back(slot);
    }
    return bank;
}

}  // namespace

SendBank LoadSendBank(const std::string& argument, const CMidiDevice& device) {
    if (HasAnsExtension(argument)) {
        return LoadAns(argument, device);
    }
    return LoadW2b(argument, device);
}

// The result is a view into `image`, not a copy, so it is good just as long as those bytes stay
// where they are. The image must reach to the end of this slot's record.
std::span<const uint8_t> SlotDump(std::span<const uint8_t> image, int32_t slot) {
    return image.subspan(DumpOffset(slot), static_cast<std::size_t>(kVoiceMessageSize));
}

void SetDeviceNumber(std::vector<uint8_t>& image, int deviceNumber) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        uint8_t& type = image[DumpOffset(slot) + kDeviceNumberIndex];
        // Keeps the type in the high four bits and replaces the low four: 00 with device number 3
        // becomes 03. The mask on the number keeps a value above 15 from changing the type.
        type = static_cast<uint8_t>((type & 0xF0) | (deviceNumber & 0x0F));
    }
}

std::string AnsLayoutProblem(std::span<const uint8_t> bytes, const CMidiDevice& device) {
    // The exact size comes first because it keeps each subspan taken below inside `bytes`.
    if (bytes.size() != static_cast<std::size_t>(ans_layout::kFileSize)) {
        return std::to_string(bytes.size()) + " bytes, not " +
               std::to_string(ans_layout::kFileSize);
    }
    static const CByteBuffer kFileHeader(ans_layout::kFileHeaderText);
    static const CByteBuffer kRecordLength(ans_layout::kRecordLengthText);
    if (!StartsWith(bytes, kFileHeader)) {
        return "no ANS file header";
    }
    const CByteBuffer bulkHeader = BulkHeader(device);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // DumpOffset points at F0, so stepping back over the length field gives the start of the
        // record.
        const auto record = bytes.subspan(DumpOffset(slot) - kRecordLengthSize, kSlotRecordSize);
        if (!StartsWith(record, kRecordLength)) {
            return "slot " + std::to_string(slot) + ": a record length other than " +
                   std::to_string(kVoiceMessageSize);
        }
        std::string problem = DumpProblem(SlotDump(bytes, slot), slot, bulkHeader);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}
