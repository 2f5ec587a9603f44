#pragma once

// The numbered entries of one INI section.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// One entry line: the text after the first "=" as it stood, and the integer before it. In a
// list, the text lives in the list's own storage and stays valid as long as the list holds it.
struct IniEntry {
    std::string_view text;
    int32_t index = 0;
};

// Entries in the order their lines were read. Duplicate and missing indices stay as they came;
// the list is never sorted. The texts are copied into blocks the list owns, so that a database of
// thousands of short lines costs a few allocations rather than one per entry.
class CIniEntryList {
  public:
    CIniEntryList() = default;
    CIniEntryList(const CIniEntryList&) = delete;
    CIniEntryList& operator=(const CIniEntryList&) = delete;
    // Moving keeps the texts where they are, so the moved entries stay valid.
    CIniEntryList(CIniEntryList&&) = default;
    CIniEntryList& operator=(CIniEntryList&&) = default;

    // Appends a copy of the entry; its text is copied into the list's storage.
    void Append(IniEntry entry);
    // Makes room for `count` entries ahead of appending them.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entry at a list position (not its index), or none beyond the end.
    const IniEntry* At(std::size_t position) const {
        return position < entries_.size() ? &entries_[position] : nullptr;
    }

    std::vector<IniEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<IniEntry>::const_iterator end() const { return entries_.end(); }

  private:
    static constexpr std::size_t kBlockSize = 4096;

    std::vector<IniEntry> entries_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockCapacity_ = 0;
};
