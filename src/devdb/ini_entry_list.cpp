/*
 * Manages the text blocks behind an entry list, whose entries are views into them, so both must be
 * moved or cleared together.
 */
#include "devdb/ini_entry_list.h"

#include <algorithm>
#include <utility>

void IniTextStore::StartBlock(std::size_t length) {
    const std::size_t capacity = std::max(nextBlockSize, length);
    // Sizes run 64, 128, 256 and so on to 4096; a longer text gets a block of its own length.
    nextBlockSize = std::min(kBlockSize, nextBlockSize * 2);
    blocks.push_back(std::make_unique_for_overwrite<char[]>(capacity));
    cursor = blocks.back().get();
    room = capacity;
}

void IniTextStore::Expect(std::size_t count) {
    if (blocks.empty()) {
        // Capping the count before multiplying avoids overflow: 10 entries ask for 160 bytes, 256
        // or more for 4096.
        const std::size_t wanted =
            std::min(count, kBlockSize / kExpectedTextLength) * kExpectedTextLength;
        nextBlockSize = std::max(nextBlockSize, wanted);
    }
}

void IniTextStore::Clear() {
    blocks.clear();
    nextBlockSize = kFirstBlockSize;
    cursor = nullptr;
    room = 0;
}

CIniEntryList& CIniEntryList::operator=(CIniEntryList&& other) noexcept {
    if (this != &other) {
        entries_ = std::exchange(other.entries_, {});
        texts_.blocks = std::exchange(other.texts_.blocks, {});
        texts_.nextBlockSize =
            std::exchange(other.texts_.nextBlockSize, IniTextStore::kFirstBlockSize);
        // With no room left, the emptied list's next Store starts a new block.
        texts_.cursor = std::exchange(other.texts_.cursor, nullptr);
        texts_.room = std::exchange(other.texts_.room, 0);
    }
    return *this;
}

void CIniEntryList::Clear() {
    entries_ = {};
    texts_.Clear();
}
