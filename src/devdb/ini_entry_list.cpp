#include "devdb/ini_entry_list.h"

#include <algorithm>

CIniEntryList& CIniEntryList::operator=(CIniEntryList&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        count_ = std::exchange(other.count_, 0);
        blocks_ = std::move(other.blocks_);
        blockCursor_ = std::exchange(other.blockCursor_, nullptr);
        blockRoom_ = std::exchange(other.blockRoom_, 0);
        other.Clear();
    }
    return *this;
}

void CIniEntryList::StartBlock(std::size_t length) {
    const std::size_t capacity = std::max(kBlockSize, length);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity));
    blockCursor_ = blocks_.back().get();
    blockRoom_ = capacity;
}

void CIniEntryList::Reserve(std::size_t count) {
    if (count <= entries_.get_deleter().capacity) {
        return;
    }
    std::unique_ptr<IniEntry[], IniEntryRoom> larger(std::allocator<IniEntry>().allocate(count),
                                                     IniEntryRoom{count});
    std::uninitialized_copy_n(entries_.get(), count_, larger.get());
    entries_ = std::move(larger);
}

void CIniEntryList::Clear() {
    entries_.reset();
    entries_.get_deleter().capacity = 0;
    count_ = 0;
    blocks_.clear();
    blockCursor_ = nullptr;
    blockRoom_ = 0;
}
