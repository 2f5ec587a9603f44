/*
 * Walks a bank and program position over a borrowed bank list and words it for display. The cursor
 * holds its bank as an address and looks the bank up by number on each use, so it keeps no pointer
 * into the list that a rebuild could leave dangling. Step moves within a bank and calls NextBank
 * at its end; Label joins BankText and PatchName, which falls back to ProgramText.
 */
#include "devdb/patch_cursor.h"

#include <algorithm>
#include <cstdio>

#include "devdb/patch_bank_list.h"

namespace {

constexpr int32_t kProgramsPerGroup = 16;
constexpr int32_t kMsbShift = 8;
constexpr int32_t kLsbMask = 0x7F;
// Bank 127/127 carries no bank text of its own.
constexpr int32_t kUnnamedBankNumber = 127 * 256 + 127;

}  // namespace

std::string ProgramText(int32_t program, int mode) {
    // Widened before adding 1, so the largest int32 program cannot overflow.
    const long long number = static_cast<long long>(program) + 1;
    // Program 17 gives group 'A' + 1 = B and place 17 % 16 + 1 = 2, so the full text is "018
    // (B02)".
    const char group = static_cast<char>('A' + program / kProgramsPerGroup);
    const int inGroup = program % kProgramsPerGroup + 1;
    char text[64];
    if (mode == kProgramFullText) {
        std::snprintf(text, sizeof text, "%03lld (%c%02d)", number, group, inGroup);
    } else if (mode == kProgramGroupText) {
        std::snprintf(text, sizeof text, "%c%02d", group, inGroup);
    } else {
        std::snprintf(text, sizeof text, "%03lld", number);
    }
    return text;
}

bool CPatchCursor::IsValid() const {
    return bank.IsValid() && program >= 0 && program < CPatchBank::kProgramCount;
}

void CPatchCursor::Reset() {
    program = 0;
    if (const CPatchBank* first = list != nullptr ? list->At(0) : nullptr) {
        bank = CBankAddress(first->msb, first->lsb, first->listName);
    }
}

const CPatchBank* CPatchCursor::CurrentBank() const {
    // An unlisted bank gives position -1, which At answers with none.
    return list != nullptr ? list->At(list->FindByNumber(bank.BankNumber())) : nullptr;
}

int32_t CPatchCursor::CurrentCount() const {
    const CPatchBank* current = CurrentBank();
    return current != nullptr ? current->count() : CPatchBank::kProgramCount;
}

int32_t CPatchCursor::NextBankNumber() const {
    const int32_t own = bank.BankNumber();
    if (list == nullptr || list->count() < 2 || !IsValid()) {
        return own;
    }
    const int32_t position = list->FindByNumber(own);
    if (position < 0) {
        return own;
    }
    // The remainder wraps the last position to 0: with 3 banks, position 2 goes to 3 % 3 = 0.
    return list->At((position + 1) % list->count())->BankNumber();
}

void CPatchCursor::NextBank() {
    const int32_t next = NextBankNumber();
    // Handled apart because masking -1 would give an LSB of 127 instead of -1.
    if (next == CBankAddress::kNoBank) {
        bank.msb = -1;
        bank.lsb = -1;
    } else {
        // Number 258 splits into MSB 1 and LSB 2.
        bank.msb = next >> kMsbShift;
        bank.lsb = next & kLsbMask;
    }
    // Clamped after the bank has changed, since CurrentCount must describe the new bank: program
    // 100 becomes 63 in a bank of 64.
    program = std::clamp(program, int32_t{0}, CurrentCount() - 1);
}

void CPatchCursor::Step() {
    if (!IsValid()) {
        Reset();
        return;
    }
    const int32_t count = CurrentCount();
    if (program == count - 1) {
        // Set before NextBank, so its clamp leaves the new bank at its first program.
        program = 0;
        NextBank();
    } else {
        program = (program + 1) % count;
    }
}

std::string CPatchCursor::PatchName(bool useNames, int mode) const {
    if (!IsValid()) {
        return {};
    }
    if (const CPatchBank* current = useNames ? CurrentBank() : nullptr) {
        std::string name = current->GetName(program);
        // A placeholder name counts as unknown and falls through to the number.
        if (!name.empty() && name != CPatchBank::kUnknownName) {
            return name;
        }
    }
    return ProgramText(program, mode);
}

std::string CPatchCursor::BankText(bool byListName) const {
    if (bank.IsValid() && bank.BankNumber() == kUnnamedBankNumber) {
        return {};
    }
    if (const CPatchBank* current = byListName ? CurrentBank() : nullptr) {
        return current->listName;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%03d/%03d", static_cast<int>(bank.msb),
                  static_cast<int>(bank.lsb));
    return text;
}

std::string CPatchCursor::Label(bool byListName, bool useNames, int mode) const {
    if (!IsValid()) {
        return {};
    }
    const std::string bankText = BankText(byListName);
    if (bankText.empty()) {
        return PatchName(useNames, mode);
    }
    return bankText + ":" + PatchName(useNames, mode);
}
