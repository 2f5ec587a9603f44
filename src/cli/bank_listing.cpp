/*
 * Turns a finished BankReport into text, either as two aligned tables with totals or as one JSON
 * object per line. Both forms walk the report the same way: first the messages in their stored
 * order, then every slot from 0 up, then the counts. The small text helpers are shared, so a
 * message's kind, checksum and address read the same in both. Nothing is worked out about the bank
 * here beyond the tally of used messages, and the report is not changed.
 */
#include "cli/bank_listing.h"

#include <cstdio>

#include "cli/json_text.h"
#include "cli/slot_text.h"

namespace {

// Two-way choice: a kind other than BulkDump reads as a parameter change, so a new kind would need
// its own case here.
const char* KindText(SysExKind kind) {
    return kind == SysExKind::BulkDump ? "bulk dump" : "parameter change";
}

// kNone leaves the switch for the dash, which also serves a value outside the enum. The dash is
// for the table only; the JSON form tests for kNone itself and writes null.
const char* ChecksumText(ChecksumState checksum) {
    switch (checksum) {
        case ChecksumState::kRight:
            return "right";
        case ChecksumState::kWrong:
            return "wrong";
        case ChecksumState::kNone:
            break;
    }
    return "-";
}

// The table's last column: the slot a message decides, or why it decides none.
std::string UseText(const MessageEntry& message) {
    // The number after # is the one in the table's first column, so a reader can look up the
    // message that won. kOtherDevice leaves the switch for the last return, which keeps a return
    // on every path.
    switch (message.use) {
        case MessageUse::kVoice:
            return "slot " + std::to_string(message.slot);
        case MessageUse::kNotAVoice:
            return "slot " + std::to_string(message.slot) + ", empty: not a voice's size";
        case MessageUse::kEarlierAtSameAddress:
            return "unused: #" + std::to_string(message.decidingNumber) +
                   " came first at this address";
        case MessageUse::kHiddenByParameterChange:
            return "unused: hidden by parameter change #" + std::to_string(message.decidingNumber);
        case MessageUse::kOutsideSlots:
            return "unused: address outside the slots";
        case MessageUse::kOtherDevice:
            break;
    }
    return "unused: for device number " + std::to_string(message.deviceNumber);
}

// Writes the bare word null, without quotes, so a script can tell a missing number from a real 0,
// which is a valid slot.
std::string NumberOrNull(int32_t value, bool present) {
    return present ? std::to_string(value) : "null";
}

void PrintTables(const std::string& file, const BankReport& report, std::ostream& out) {
    char line[160];
    out << file << '\n';
    out << "     #  offset  kind              address   data  checksum  use\n";
    int32_t used = 0;
    for (const MessageEntry& message : report.messages) {
        // The comparison adds 1 or 0. kNotAVoice counts as used because such a message still
        // decides its slot, by leaving it empty: 3 voices, 1 wrong size and 2 hidden messages make
        // "6 messages, 4 used".
        used += message.use == MessageUse::kVoice || message.use == MessageUse::kNotAVoice;
        // The widths match the heading printed above, so a changed column has to be changed in
        // both. The offset is cast because %lld takes exactly a long long.
        std::snprintf(line, sizeof line, "%6d  %6lld  %-16s  %s  %4d  %-8s  %s\n", message.number,
                      static_cast<long long>(message.offset), KindText(message.kind),
                      AddressText(message.address).c_str(), message.dataBytes,
                      ChecksumText(message.checksum), UseText(message).c_str());
        out << line;
    }
    out << report.messages.size() << " messages, " << used << " used\n";
    out << "  slot  address   becomes  from  name\n";
    for (int32_t slot = 0; slot < ans_layout::kSlotCount; ++slot) {
        const SlotEntry& entry = report.slots[static_cast<std::size_t>(slot)];
        // A message number of 0 means no message decided the slot, and the column stays blank.
        const std::string from =
            entry.messageNumber > 0 ? "#" + std::to_string(entry.messageNumber) : "";
        std::snprintf(line, sizeof line, "%6d  %s  %-7s  %-4s  %s", slot,
                      AddressText(ans_layout::SlotAddress(slot)).c_str(), SlotFateName(entry.fate),
                      from.c_str(), entry.name.c_str());
        std::string text = line;
        // A slot without message and name would end in the padding of its empty columns. The slot
        // number is always there, so the search finds a character and the row is never erased
        // whole. The newline follows after the trim, so a row cut to the buffer's 159 characters
        // still ends properly.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }
    const SlotCounts& counts = report.counts;
    out << counts.copied << " copied, " << counts.widened << " widened, " << counts.rebuilt
        << " rebuilt, " << counts.empty << " empty\n";
    // A second pass, so that the checksum warnings stand together below the totals instead of
    // breaking up the table.
    for (int32_t slot = 0; slot < ans_layout::kSlotCount; ++slot) {
        if (report.slots[static_cast<std::size_t>(slot)].wrongChecksum) {
            out << WrongChecksumText(slot) << '\n';
        }
    }
}

void PrintJsonLines(const std::string& file, const BankReport& report, std::ostream& out) {
    // Repeated in every object, so each line can be understood alone even when the listings of
    // several banks are joined.
    const std::string fileField = "\"file\":" + JsonString(file);
    for (const MessageEntry& message : report.messages) {
        // Only these two uses tie the message to a slot; for the others "slot" is null, whatever
        // the field holds.
        const bool decides =
            message.use == MessageUse::kVoice || message.use == MessageUse::kNotAVoice;
        out << "{\"type\":\"message\"," << fileField << ",\"number\":" << message.number
            << ",\"offset\":" << message.offset << ",\"kind\":\"" << KindText(message.kind)
            << "\",\"device\":" << message.deviceNumber << ",\"address\":\""
            << AddressText(message.address) << "\",\"data\":" << message.dataBytes
            << ",\"checksum\":"
            << (message.checksum == ChecksumState::kNone
                    ? std::string("null")
                    : "\"" + std::string(ChecksumText(message.checksum)) + "\"")
            << ",\"use\":\"" << MessageUseText(message.use)
            << "\",\"slot\":" << NumberOrNull(message.slot, decides)
            << ",\"behind\":" << NumberOrNull(message.decidingNumber, message.decidingNumber > 0)
            << "}\n";
    }
    for (int32_t slot = 0; slot < ans_layout::kSlotCount; ++slot) {
        const SlotEntry& entry = report.slots[static_cast<std::size_t>(slot)];
        // An empty name becomes null rather than "", and message number 0 likewise, so scripts
        // test for both in the same way.
        out << "{\"type\":\"slot\"," << fileField << ",\"slot\":" << slot << ",\"address\":\""
            << AddressText(ans_layout::SlotAddress(slot)) << "\",\"becomes\":\""
            << SlotFateName(entry.fate)
            << "\",\"message\":" << NumberOrNull(entry.messageNumber, entry.messageNumber > 0)
            << ",\"name\":" << (entry.name.empty() ? std::string("null") : JsonString(entry.name))
            << ",\"checksum_wrong\":" << (entry.wrongChecksum ? "true" : "false") << "}\n";
    }
    const SlotCounts& counts = report.counts;
    // The totals come last, so a script that sees this object has had all message and slot lines
    // of the bank.
    out << "{\"type\":\"bank\"," << fileField << ",\"messages\":" << report.messages.size()
        << ",\"copied\":" << counts.copied << ",\"widened\":" << counts.widened
        << ",\"rebuilt\":" << counts.rebuilt << ",\"empty\":" << counts.empty << "}\n";
}

}  // namespace

void PrintBankListing(const std::string& file, const BankReport& report, ListFormat format,
                      std::ostream& out) {
    if (format == ListFormat::kJsonLines) {
        PrintJsonLines(file, report, out);
    } else {
        PrintTables(file, report, out);
    }
}

// Same line form as the listing, told apart by its "type"; an empty reason is written as null.
void PrintListingError(const std::string& file, const std::string& error, const std::string& reason,
                       std::ostream& out) {
    out << "{\"type\":\"error\",\"file\":" << JsonString(file) << ",\"error\":" << JsonString(error)
        << ",\"reason\":" << (reason.empty() ? std::string("null") : JsonString(reason)) << "}\n";
}
