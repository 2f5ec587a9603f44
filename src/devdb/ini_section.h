#pragma once

// One section of an INI document: its header keys and its numbered entries.

#include <cstdint>
#include <string>

#include "devdb/ini_entry_list.h"

class CIniSection {
  public:
    // "Total": an entry line is admitted only when its index is below this.
    int32_t total = 0;
    // "Size" (and "Name", which sets 2): readers take 1 for "number,text" entries and 2 for
    // "number,number,text" or "hhhh,text" entries.
    int32_t size = 1;
    // "Hex": non-zero when the numbers in the entries are hexadecimal.
    int32_t hex = 0;
    // "Name": kept and written back; nothing else reads it.
    std::string displayName;
    // The name the section was added under.
    std::string ownName;
    CIniEntryList entries;

    // The section as INI text, every line ending in CR LF: an empty line, "[ownName]",
    // "Total=", "Hex=", "Size=", "Name=", then "p=text" for the list positions 0 to total - 1
    // that exist. Names and texts are copied as they stand.
    std::string ToText() const;

    // Appends ToText() to the file at `path`, creating it if needed. False when the file cannot
    // be opened or not every byte could be written.
    bool WriteToFile(const std::string& path) const;
};
