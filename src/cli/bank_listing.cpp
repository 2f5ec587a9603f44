#include "cli/bank_listing.h"

#include <cstdio>

#include "cli/cli_conversion_ui.h"
#include "convert/ans_conversion.h"
#include "sysex/checksum.h"
#include "sysex/sysex_message_list.h"

namespace {

std::string AddressText(int32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

const char* KindText(SysExKind kind) {
    return kind == SysExKind::BulkDump ? "bulk dump" : "parameter change";
}

std::string ChecksumText(const CSysExMessage& record) {
    if (record.checksumStart() < 0 || record.payloadLength() < 0) {
        return "-";
    }
    const uint8_t stored = record.data()[record.length() - 2];
    return SysExChecksum(record, record.checksumStart()) == stored ? "right" : "wrong";
}

}  // namespace

bool ListBank(const std::string& path, const CMidiDevice& device, std::ostream& out,
              std::ostream& err) {
    CByteBuffer bytes;
    const CByteBuffer::LoadResult loaded = bytes.LoadFile(path, ans_layout::kW2bHeaderSize);
    if (loaded == CByteBuffer::LoadResult::kMissing ||
        loaded == CByteBuffer::LoadResult::kUnreadable) {
        const auto id = loaded == CByteBuffer::LoadResult::kMissing
                            ? ConversionMessageId::kInputNotFound
                            : ConversionMessageId::kCannotRead;
        err << kProgramName << ": " << path << ": " << GetConversionMessage(id).text << '\n';
        return false;
    }
    // Every piece, kept or not, so that each one's file offset is known. Pieces that are neither
    // bulk dump nor parameter change have no address and never match a slot.
    CSysExMessageList pieces;
    pieces.ParseMessages(bytes, device, true);

    out << path << '\n';
    out << "     #  offset  kind              address   data  checksum\n";
    int64_t offset = ans_layout::kW2bHeaderSize;
    int32_t kept = 0;
    char line[128];
    for (int32_t i = 0; i < pieces.Count(); ++i) {
        const CSysExMessage& record = pieces.At(i);
        if (record.kind() != SysExKind::Unknown) {
            ++kept;
            std::snprintf(line, sizeof line, "%6d  %6lld  %-16s  %s  %4d  %s\n", kept,
                          static_cast<long long>(offset), KindText(record.kind()),
                          AddressText(record.address()).c_str(),
                          record.payloadLength() < 0 ? 0 : record.payloadLength(),
                          ChecksumText(record).c_str());
            out << line;
        }
        offset += record.length();
    }
    out << kept << " messages kept\n";

    const SlotRecords records = FindSlotRecords(pieces);
    SlotCounts counts;
    out << "  slot  address   becomes\n";
    for (int32_t slot = 0; slot < ans_layout::kSlotCount; ++slot) {
        const SlotFate fate = PlanSlot(records[static_cast<std::size_t>(slot)]);
        counts.Add(fate);
        std::snprintf(line, sizeof line, "%6d  %s  %s\n", slot,
                      AddressText(ans_layout::SlotAddress(slot)).c_str(), SlotFateName(fate));
        out << line;
    }
    out << counts.copied << " copied, " << counts.widened << " widened, " << counts.rebuilt
        << " rebuilt, " << counts.empty << " empty\n";
    return true;
}
