/*
 * Keeps one painter per id and paints lazily: FindImage runs the painter on the first lookup and
 * stores its result for later ones.
 */
#include "platform/images.h"

#include <map>
#include <optional>

namespace platform {

namespace {

struct Entry {
    std::function<Bitmap()> painter;
    std::optional<Bitmap> image;
};

std::map<int, Entry>& Table() {
    static std::map<int, Entry> table;
    return table;
}

}  // namespace

void RegisterImage(int id, std::function<Bitmap()> painter) {
    Table()[id] = Entry{std::move(painter), std::nullopt};
}

const Bitmap* FindImage(int id) {
    const auto it = Table().find(id);
    if (it == Table().end()) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.image && entry.painter) {
        entry.image = entry.painter();
    }
    // An invalid bitmap stays stored as well, so its painter is not run again.
    return entry.image && entry.image->IsValid() ? &*entry.image : nullptr;
}

}  // namespace platform
