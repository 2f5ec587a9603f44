/*
 * Turns a bank-definition entry into an address and a list name, then uses that list name to find
 * the section holding the program names. The list name must therefore be set before
 * FillFromDocument runs. Filling also sets count_, which stays within 1..128 and bounds what
 * GetName and SetName reach.
 */
#include "devdb/patch_bank.h"

#include <algorithm>
#include <vector>

#include "devdb/ini_document.h"
#include "devdb/text_scan.h"

namespace {

constexpr char kPieceSeparator = ',';
// A bank-definition section whose entries are "lsb,list".
constexpr int32_t kLsbDefinitions = 1;
// A bank-definition section whose entries are "msb,lsb,list" or "hhhh,list".
constexpr int32_t kMsbLsbDefinitions = 2;
// A first piece of this length is one hexadecimal 14-bit bank value.
constexpr std::size_t kPackedBankDigits = 4;
constexpr int kPackedMsbShift = 7;
constexpr int32_t kSelectMask = 0x7F;

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

// The non-empty runs between commas, each trimmed of white space.
std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the piece runs to the end of the text, and the step past it then
        // ends the loop.
        const std::size_t stop = std::min(text.find(kPieceSeparator, start), text.size());
        // Skipping an empty run shifts later pieces down: ",5,PRE1" gives "5" at position 0. A run
        // of white space is not skipped, as the test comes before trimming.
        if (stop > start) {
            pieces.push_back(TrimWhiteSpace(text.substr(start, stop - start)));
        }
        start = stop + 1;
    }
    return pieces;
}

void ScanInto(int32_t& field, std::string_view piece, int base) {
    // A piece that does not scan leaves the field as it was.
    if (const auto value = ScanInteger(piece, base)) {
        field = *value;
    }
}

}  // namespace

void CPatchBank::ParseDefinition(std::string_view text, int32_t size, int32_t hex) {
    if (text.find(kPieceSeparator) == std::string_view::npos) {
        listName = text;
        return;
    }
    const std::vector<std::string_view> pieces = SplitPieces(text);
    // The pointer is null for a missing piece, so its field keeps its value.
    const auto piece = [&pieces](std::size_t position) -> const std::string_view* {
        return position < pieces.size() ? &pieces[position] : nullptr;
    };
    const int base = hex != 0 ? kHexadecimal : kDecimal;
    if (size == kLsbDefinitions) {
        msb = 0;
        if (piece(0) != nullptr) {
            ScanInto(lsb, *piece(0), base);
        }
        if (piece(1) != nullptr) {
            listName = *piece(1);
        }
    } else if (size == kMsbLsbDefinitions) {
        if (piece(0) != nullptr && piece(0)->size() == kPackedBankDigits) {
            if (const auto packed = ScanInteger(*piece(0), kHexadecimal)) {
                // "1202" is 4610, which gives MSB 36 (4610 >> 7) and LSB 2.
                msb = (*packed >> kPackedMsbShift) & kSelectMask;
                lsb = *packed & kSelectMask;
            }
            if (piece(1) != nullptr) {
                listName = *piece(1);
            }
            // Four characters select this form even when they do not scan as hexadecimal; the
            // address then stays, but the list name is still taken.
            return;
        }
        if (piece(0) != nullptr) {
            ScanInto(msb, *piece(0), base);
        }
        if (piece(1) != nullptr) {
            ScanInto(lsb, *piece(1), base);
        }
        if (piece(2) != nullptr) {
            listName = *piece(2);
        }
    }
}

void CPatchBank::ResetNames() {
    count_ = kProgramCount;
    std::fill(names_.begin(), names_.end(), std::string());
}

void CPatchBank::FillFromSection(const CIniSection& section) {
    // A total of 0 or less still gives one program, and 200 gives 128.
    count_ = std::clamp(section.total, int32_t{1}, kProgramCount);
    const auto used = static_cast<std::size_t>(count_);
    std::fill_n(names_.begin(), used, std::string(kUnknownName));
    // Walks list positions, so with duplicate indices the later entry wins, and entries past the
    // count are ignored.
    for (std::size_t position = 0; position < used && position < section.entries.size();
         ++position) {
        const IniEntry& entry = *section.entries.At(position);
        // The line parser admits any index below the total, so a negative one, or 150 under a
        // total of 200, can arrive here and would fall outside names_.
        if (entry.index < 0 || entry.index >= kProgramCount) {
            continue;
        }
        names_[static_cast<std::size_t>(entry.index)] =
            entry.text.empty() ? std::string(kBlankName) : std::string(entry.text);
    }
}

bool CPatchBank::FillFromDocument(const CIniDocument& document) {
    // FillFromSection leaves names at or above its count alone, so the reset is what clears those
    // of an earlier, larger fill.
    ResetNames();
    const CIniSection* section = document.FindSection(listName);
    if (section == nullptr) {
        // The count remains 128 here, so each program reads as "---".
        std::fill(names_.begin(), names_.end(), std::string(kUnknownName));
        return false;
    }
    FillFromSection(*section);
    // Compares the clamped count, so a section with 200 entries gives false although its first 128
    // were used.
    return static_cast<std::size_t>(count_) == section->entries.size();
}

std::string CPatchBank::GetName(int32_t program) const {
    if (program < 0 || program >= count_) {
        return {};
    }
    return names_[static_cast<std::size_t>(program)];
}

void CPatchBank::SetName(int32_t program, std::string_view text) {
    if (program >= 0 && program < count_) {
        names_[static_cast<std::size_t>(program)] = text;
    }
}
