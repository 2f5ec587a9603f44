#pragma once

// A position (bank, program) over a bank list that steps through every program of every bank,
// and the short texts that name a patch.

#include <cstdint>
#include <string>

#include "devdb/bank_address.h"

class CPatchBank;
class CPatchBankList;

// Forms of a program number for ProgramText and the labels, shown for program 0.
inline constexpr int kProgramNumberText = 0;  // "001"
inline constexpr int kProgramGroupText = 1;   // "A01"
inline constexpr int kProgramFullText = 2;    // "001 (A01)"

// The program number as text in one of the forms above; any other mode gives the plain number.
std::string ProgramText(int32_t program, int mode);

class CPatchCursor {
  public:
    // Borrowed, may be none; the list must outlive every use of the cursor. Copies share it.
    const CPatchBankList* list = nullptr;
    // The program index within the bank.
    int32_t program = -1;
    // The bank the cursor stands on, by value.
    CBankAddress bank;

    // True when the bank address is valid and 0 <= program <= 127.
    bool IsValid() const;

    // Program 0 in the list's first bank; with no list or an empty one the bank stays.
    void Reset();

    // The bank of the list with the cursor's bank number, or none. Borrowed from the list.
    const CPatchBank* CurrentBank() const;

    // CurrentBank()'s count, or 128 without one.
    int32_t CurrentCount() const;

    // The bank number after the cursor's in list order, wrapping to the first; the cursor's own
    // when there is no list, fewer than two banks, the cursor is not valid or its bank is not in
    // the list.
    int32_t NextBankNumber() const;

    // Moves to NextBankNumber() (keeping the own list name) and clamps the program to that
    // bank's programs.
    void NextBank();

    // One program on, into the next bank after a bank's last program. Resets an invalid cursor.
    void Step();

    // The program's name when `useNames` and it is known (not empty, not "---"), else its
    // number in `mode`; empty text for an invalid cursor.
    std::string PatchName(bool useNames, int mode) const;

    // Empty for bank 127/127; the current bank's list name when `byListName` and it is in the
    // list; otherwise "msb/lsb" as "%03d/%03d".
    std::string BankText(bool byListName) const;

    // BankText, ":" and PatchName, or PatchName alone when BankText is empty; empty text for an
    // invalid cursor.
    std::string Label(bool byListName, bool useNames, int mode) const;
};
