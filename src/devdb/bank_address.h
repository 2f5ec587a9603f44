#pragma once

// Where a bank of patches lives: its MIDI bank-select pair and the database section that names
// its programs.

#include <cstdint>
#include <string>

class CBankAddress {
  public:
    // The highest MSB or LSB a bank-select message carries.
    static constexpr int32_t kMaxSelect = 127;
    // The bank number of an address that is not valid.
    static constexpr int32_t kNoBank = -1;

    CBankAddress() = default;
    CBankAddress(int32_t bankMsb, int32_t bankLsb, std::string bankListName)
        : msb(bankMsb), lsb(bankLsb), listName(std::move(bankListName)) {}
    virtual ~CBankAddress() = default;
    CBankAddress(const CBankAddress&) = default;
    CBankAddress& operator=(const CBankAddress&) = default;
    CBankAddress(CBankAddress&&) = default;
    CBankAddress& operator=(CBankAddress&&) = default;

    // True when both MSB and LSB lie in 0..127.
    virtual bool IsValid() const;

    // MSB * 256 + LSB when valid, else -1. MSB 36, LSB 2 gives 9218 (0x2402).
    int32_t BankNumber() const;

    int32_t msb = -1;
    int32_t lsb = -1;
    // The name of the database section that holds the bank's program names, e.g. "PRE1".
    std::string listName;
};
