#pragma once

// The numbered entries of one INI section.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

// One entry line: the text after the first "=" as it stood, and the integer before it. In a
// list, the text lives in the list's own storage and stays valid as long as the list holds it.
struct IniEntry {
    std::string_view text;
    int32_t index = 0;
};

// Copies of texts packed one after another into large blocks. The embedded database's ten
// thousand entry lines then cost a few allocations for their texts rather than one per line,
// which loads it in a third of the time. Blocks start small, or as large as the entries a
// section reserves room for are likely to need, and double up to kBlockSize: a section of a few
// short entries, perhaps one of thousands in a hostile file, does not cost a whole block. Copies
// never move, so views of them stay valid until the store is cleared or destroyed; moving the store
// moves the blocks, not the copies.
struct IniTextStore {
    static constexpr std::size_t kFirstBlockSize = 64;
    static constexpr std::size_t kBlockSize = 4096;
    // What the first block counts on for each entry expected; most texts are shorter.
    static constexpr std::size_t kExpectedTextLength = 16;

    std::vector<std::unique_ptr<char[]>> blocks;
    // The size of the block to start next, unless a text needs more.
    std::size_t nextBlockSize = kFirstBlockSize;
    // The free part of the last block.
    char* cursor = nullptr;
    std::size_t room = 0;

    // A copy of a non-empty text in the last block, which a fresh block replaces when the text
    // does not fit. Inline, as the append of nearly every line is a few stores.
    std::string_view Store(std::string_view text) {
        if (text.size() > room) {
            StartBlock(text.size());
        }
        char* const stored = cursor;
        std::memcpy(stored, text.data(), text.size());
        cursor += text.size();
        room -= text.size();
        return {stored, text.size()};
    }
    // A fresh last block with room for at least `length` bytes.
    void StartBlock(std::size_t length);
    // Sizes the first block for the texts of `count` entries, up to kBlockSize.
    void Expect(std::size_t count);
    void Clear();
};

// Entries in the order their lines were read. Duplicate and missing indices stay as they came;
// the list is never sorted.
class CIniEntryList {
  public:
    CIniEntryList() = default;
    CIniEntryList(const CIniEntryList&) = delete;
    CIniEntryList& operator=(const CIniEntryList&) = delete;
    // Moving keeps the texts where they are, so the moved entries stay valid; the list moved from
    // is left empty.
    CIniEntryList(CIniEntryList&& other) noexcept { *this = std::move(other); }
    CIniEntryList& operator=(CIniEntryList&& other) noexcept;

    // Appends a copy of the entry; its text is copied into the list's storage.
    void Append(IniEntry entry) {
        if (!entry.text.empty()) {
            entry.text = texts_.Store(entry.text);
        }
        entries_.push_back(entry);
    }
    // Makes room for `count` entries ahead of appending them, and for their texts.
    void Reserve(std::size_t count) {
        entries_.reserve(count);
        texts_.Expect(count);
    }
    void Clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entry at a list position (not its index), or none beyond the end.
    const IniEntry* At(std::size_t position) const {
        return position < entries_.size() ? &entries_[position] : nullptr;
    }

    const IniEntry* begin() const { return entries_.data(); }
    const IniEntry* end() const { return entries_.data() + entries_.size(); }

  private:
    std::vector<IniEntry> entries_;
    IniTextStore texts_;
};
