#include "platform/resources.h"

#include "platform/resource_table.h"

namespace platform {

namespace {

std::span<const Resource> BuiltInTable() {
    return {kBuiltInResources, kBuiltInResourceCount};
}

std::span<const Resource> installed;
bool useInstalled = false;

}  // namespace

const Resource* FindResource(std::string_view type, int id) {
    for (const Resource& resource : useInstalled ? installed : BuiltInTable()) {
        if (resource.id == id && resource.type == type) {
            return &resource;
        }
    }
    return nullptr;
}

void InstallResources(std::span<const Resource> table) {
    installed = table;
    useInstalled = true;
}

void RestoreBuiltInResources() {
    installed = {};
    useInstalled = false;
}

}  // namespace platform
