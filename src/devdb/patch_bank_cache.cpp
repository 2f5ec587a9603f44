/*
 * Turns a bank's names into an INI section and back, so that names found once can be read from a
 * small file per bank number: CachePath names the file for both directions, SaveCache writes what
 * ToSection gathers, and LoadCache parses the file and hands it to FillFromDocument.
 */
#include <cstdio>

#include "devdb/ini_database.h"
#include "devdb/patch_bank.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kCacheExtension = ".ini";

}  // namespace

void CPatchBank::ToSection(CIniSection& section) const {
    section.ownName = listName;
    section.total = count_;
    // Cleared first, so a reused section keeps no old entries and each program's entry lands at
    // its own position.
    section.entries.Clear();
    for (int32_t program = 0; program < count_; ++program) {
        section.entries.Append({names_[static_cast<std::size_t>(program)], program});
    }
}

std::string CPatchBank::CachePath(const std::string& dataFolder) const {
    if (dataFolder.empty()) {
        return {};
    }
    // At least four upper-case hex digits; -1 shows as its 32-bit pattern, FFFFFFFF.
    char number[16];
    // Bank number 258 gives "0102", hence the file 0102.ini.
    std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(BankNumber()));
    return dataFolder + platform::kPathSeparator + number + std::string(kCacheExtension);
}

bool CPatchBank::SaveCache(const std::string& dataFolder) const {
    CIniSection section;
    ToSection(section);
    const std::string text = section.ToText();
    platform::AtomicFileWriter writer;
    // The chain stops at the first failure, so Commit is not reached after a failed write.
    return writer.Open(CachePath(dataFolder)) && writer.Write(text.data(), text.size()) &&
           writer.Commit();
}

bool CPatchBank::LoadCache(const std::string& dataFolder) {
    CIniDatabase cache;
    if (!cache.LoadFromFile(CachePath(dataFolder))) {
        return false;
    }
    // The result is dropped: true from LoadCache means that the file was read, not that every name
    // was found.
    FillFromDocument(cache);
    return true;
}
