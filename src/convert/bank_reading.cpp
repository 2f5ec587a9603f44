/*
 * Maps the status of a read to an outcome and, when it went well, parses the bytes into the
 * message list. ReadBank is ParseBank fed from a file, so both follow the same rules. A bank may
 * read well and still hold no voice, which is what HasAnyVoice tells.
 */
#include "convert/bank_reading.h"

#include <algorithm>

#include "convert/ans_conversion.h"

BankRead ReadBank(const std::string& path, const CMidiDevice& device, bool keepAll) {
    return ParseBank(platform::ReadFileFrom(path, ans_layout::kW2bHeaderSize,
                                            static_cast<std::size_t>(CByteBuffer::kMaxFileSize)),
                     device, keepAll);
}

BankRead ParseBank(platform::FileBytes bytes, const CMidiDevice& device, bool keepAll) {
    BankRead read;
    switch (bytes.status) {
        case platform::ReadStatus::kOk:
            break;
        case platform::ReadStatus::kMissing:
            read.outcome = BankReadOutcome::kMissing;
            read.error = bytes.error;
            return read;
        default:
            read.outcome = BankReadOutcome::kUnreadable;
            read.error = bytes.error;
            return read;
    }
    read.outcome = BankReadOutcome::kRead;
    CByteBuffer buffer;
    // The size is narrowed to int32_t here, so a caller must bring no more bytes than that holds.
    buffer.Adopt(std::move(bytes.bytes), static_cast<int32_t>(bytes.size));
    read.messages.ParseMessages(std::move(buffer), device, keepAll);
    return read;
}

bool HasAnyVoice(const CSysExMessageList& messages) {
    // A slot is judged by its first record alone: a voice behind an unusable record at the same
    // address does not count.
    const SlotRecords records = FindSlotRecords(messages);
    return std::any_of(records.begin(), records.end(),
                       [](const SysExMessageView* r) { return PlanSlot(r) != SlotFate::kEmpty; });
}
