#pragma once

// The numbered entries of one INI section.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One entry line: the text after the first "=" as it stood, and the integer before it. In a
// list, the text lives in the list's own storage and stays valid as long as the list holds it.
struct IniEntry {
    std::string_view text;
    int32_t index = 0;
};

// Gives back room for `capacity` entries taken from the standard allocator. Entries are
// trivially destroyed, so there is nothing else to do.
struct IniEntryRoom {
    std::size_t capacity = 0;
    void operator()(IniEntry* entries) const {
        std::allocator<IniEntry>().deallocate(entries, capacity);
    }
};
static_assert(std::is_trivially_copyable_v<IniEntry> && std::is_trivially_destructible_v<IniEntry>);

// Entries in the order their lines were read. Duplicate and missing indices stay as they came;
// the list is never sorted. The texts are copied into blocks the list owns, so that a database of
// thousands of short lines costs a few allocations rather than one per entry.
class CIniEntryList {
  public:
    CIniEntryList() = default;
    CIniEntryList(const CIniEntryList&) = delete;
    CIniEntryList& operator=(const CIniEntryList&) = delete;
    // Moving keeps the texts where they are, so the moved entries stay valid; the list moved from
    // is left empty, with no room in blocks it no longer owns.
    CIniEntryList(CIniEntryList&& other) noexcept { *this = std::move(other); }
    CIniEntryList& operator=(CIniEntryList&& other) noexcept;

    // Appends a copy of the entry; its text is copied into the list's storage. `readable` bytes
    // from the start of the text may be read, at least its size and none of them in this list's
    // own storage: a short text with enough readable bytes behind it is then copied in one move
    // of fixed size.
    void Append(IniEntry entry, std::size_t readable = 0) {
        if (!entry.text.empty()) {
            entry.text = StoreText(entry.text, readable);
        }
        const std::size_t capacity = entries_.get_deleter().capacity;
        if (count_ == capacity) {
            Reserve(capacity == 0 ? kFirstCapacity : capacity * 2);
        }
        std::construct_at(entries_.get() + count_, entry);
        ++count_;
    }
    // Makes room for `count` entries ahead of appending them.
    void Reserve(std::size_t count);
    void Clear();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The entry at a list position (not its index), or none beyond the end.
    const IniEntry* At(std::size_t position) const {
        return position < count_ ? &entries_[position] : nullptr;
    }

    const IniEntry* begin() const { return entries_.get(); }
    const IniEntry* end() const { return entries_.get() + count_; }

  private:
    static constexpr std::size_t kBlockSize = 4096;
    static constexpr std::size_t kFirstCapacity = 16;
    static constexpr std::size_t kShortText = 32;

    // A copy of a non-empty text in the last block, which a fresh block replaces when the text
    // does not fit. What a fixed-size move copies beyond the text stays in the free part.
    std::string_view StoreText(std::string_view text, std::size_t readable) {
        if (text.size() > blockRoom_) {
            StartBlock(text.size());
        }
        char* const stored = blockCursor_;
        if (text.size() <= kShortText && readable >= kShortText && blockRoom_ >= kShortText) {
            std::memcpy(stored, text.data(), kShortText);
        } else {
            std::memcpy(stored, text.data(), text.size());
        }
        blockCursor_ += text.size();
        blockRoom_ -= text.size();
        return {stored, text.size()};
    }
    // A fresh block with room for at least `length` bytes, which the texts that follow go to.
    void StartBlock(std::size_t length);

    // Raw room rather than a vector, whose first count_ entries are constructed: reserving costs
    // nothing per entry, and an append is a store the compiler inlines.
    std::unique_ptr<IniEntry[], IniEntryRoom> entries_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    // The free part of the last block.
    char* blockCursor_ = nullptr;
    std::size_t blockRoom_ = 0;
};
