#include "devdb/ini_entry_list.h"

#include <algorithm>
#include <cstring>

void CIniEntryList::Append(IniEntry entry) {
    const std::size_t length = entry.text.size();
    if (length > 0) {
        if (blocks_.empty() || blockUsed_ + length > blockCapacity_) {
            blockCapacity_ = std::max(kBlockSize, length);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockCapacity_));
            blockUsed_ = 0;
        }
        char* const stored = blocks_.back().get() + blockUsed_;
        std::memcpy(stored, entry.text.data(), length);
        blockUsed_ += length;
        entry.text = std::string_view(stored, length);
    }
    entries_.push_back(entry);
}

void CIniEntryList::Clear() {
    entries_.clear();
    blocks_.clear();
    blockUsed_ = 0;
    blockCapacity_ = 0;
}
