/*
 * Builds the banks a database section defines and answers lookups by position or bank number.
 * Build takes each bank from definition to names, trying the database first and the cache file
 * second. Lookups chain: FindByNumber gives a position that At turns into a pointer, with -1
 * becoming none.
 */
#include "devdb/patch_bank_list.h"

#include <algorithm>
#include <limits>

#include "devdb/ini_database.h"

void CPatchBankList::Build(const CIniDatabase& database, const std::string& dataFolder,
                           const std::string& sectionName) {
    const CIniSection* definitions = database.FindSection(sectionName);
    if (definitions == nullptr || definitions->total <= 0) {
        return;
    }
    for (int32_t position = 0; position < definitions->total; ++position) {
        const IniEntry* definition = definitions->entries.At(static_cast<std::size_t>(position));
        // Stops at the first gap, so a total of 5 with 3 entries gives 3 banks.
        if (definition == nullptr) {
            break;
        }
        auto bank = std::make_unique<CPatchBank>();
        bank->ParseDefinition(definition->text, definitions->size, definitions->hex);
        if (!bank->FillFromDocument(database)) {
            bank->LoadCache(dataFolder);
        }
        // Added even when neither source had its names, so positions in a list that started empty
        // match those of the definitions.
        banks_.push_back(std::move(bank));
    }
}

void CPatchBankList::Rebuild(const CIniDatabase& database, const std::string& dataFolder,
                             const std::string& sectionName) {
    // The banks die before Build reads its arguments, so `sectionName` must not refer to text
    // inside one of them.
    Clear();
    Build(database, dataFolder, sectionName);
}

CPatchBank* CPatchBankList::At(int32_t position) {
    return position >= 0 && position < count() ? banks_[static_cast<std::size_t>(position)].get()
                                               : nullptr;
}

const CPatchBank* CPatchBankList::At(int32_t position) const {
    return position >= 0 && position < count() ? banks_[static_cast<std::size_t>(position)].get()
                                               : nullptr;
}

int32_t CPatchBankList::TotalNames() const {
    // Summed in 64 bits, so the total can be capped at 2147483647 instead of overflowing.
    int64_t total = 0;
    for (const auto& bank : banks_) {
        total += bank->count();
    }
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

int32_t CPatchBankList::FindByNumber(int32_t number) const {
    for (int32_t position = 0; position < count(); ++position) {
        if (banks_[static_cast<std::size_t>(position)]->BankNumber() == number) {
            return position;
        }
    }
    return -1;
}
