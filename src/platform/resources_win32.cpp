#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/resource_table.h"

namespace platform {

namespace {

// The resources looked up so far, so that each is described by one Resource for the whole run;
// an entry's type views the text of its key.
struct FoundResources {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, Resource> entries;
};

FoundResources& Found() {
    static FoundResources found;
    return found;
}

}  // namespace

// The executable's own resource of that type and id, as windres put it there from the .rc file.
// Its bytes are part of the loaded program and stay valid while it runs.
const Resource* FindBuiltInResource(std::string_view type, int id) {
    if (id <= 0 || id > 0xFFFF || type.empty()) {
        return nullptr;
    }
    FoundResources& found = Found();
    const std::lock_guard<std::mutex> lock(found.mutex);
    std::pair<std::string, int> key(type, id);
    if (const auto known = found.entries.find(key); known != found.entries.end()) {
        return &known->second;
    }
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), key.first.c_str());
    const HGLOBAL loaded = info != nullptr ? LoadResource(module, info) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return nullptr;
    }
    const auto added = found.entries.emplace(std::move(key), Resource{}).first;
    added->second = Resource{added->first.first, id, static_cast<const unsigned char*>(bytes),
                             SizeofResource(module, info)};
    return &added->second;
}

}  // namespace platform
