#pragma once

// The numbered entries of one INI section.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry line: the text after the first "=" as it stood, and the integer before it.
struct IniEntry {
    std::string text;
    int32_t index = 0;
};

// Entries in the order their lines were read. Duplicate and missing indices stay as they came;
// the list is never sorted.
class CIniEntryList {
  public:
    void Append(IniEntry entry) { entries_.push_back(std::move(entry)); }
    // Makes room for `count` entries ahead of appending them.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entry at a list position (not its index), or none beyond the end.
    const IniEntry* At(std::size_t position) const {
        return position < entries_.size() ? &entries_[position] : nullptr;
    }

    std::vector<IniEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<IniEntry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<IniEntry> entries_;
};
