#pragma once

// The banks of one kind (voices or performances) of a device, in the order of their
// definitions, each filled with its program names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devdb/patch_bank.h"

class CIniDatabase;

class CPatchBankList {
  public:
    // Appends one bank per entry of the database section `sectionName`, for the list positions
    // 0 to its total - 1 that exist: each reads its definition, takes its names from the
    // database and, when those are missing or incomplete, from its cache file in `dataFolder`.
    // A missing section or a total of 0 or less appends nothing.
    void Build(const CIniDatabase& database, const std::string& dataFolder,
               const std::string& sectionName);

    // Clear, then Build.
    void Rebuild(const CIniDatabase& database, const std::string& dataFolder,
                 const std::string& sectionName);

    // Destroys every bank.
    void Clear() { banks_.clear(); }

    // The bank at a list position, or none outside 0..count()-1. Borrowed: valid until the next
    // Clear or Rebuild.
    CPatchBank* At(int32_t position);
    const CPatchBank* At(int32_t position) const;

    // The number of banks.
    int32_t count() const { return static_cast<int32_t>(banks_.size()); }

    // The sum of the banks' counts.
    int32_t TotalNames() const;

    // The position of the first bank whose BankNumber() equals `number`, or -1. A number of -1
    // finds the first bank whose address is not valid.
    int32_t FindByNumber(int32_t number) const;

  private:
    std::vector<std::unique_ptr<CPatchBank>> banks_;
};
