/*
 * Sends lookups either to the built-in resources or to an installed table, which replaces them
 * completely until it is taken out again.
 */
#include "platform/resources.h"

#include "platform/resource_table.h"

namespace platform {

namespace {

std::span<const Resource> installed;
// A flag of its own, so that an installed empty table finds nothing instead of falling back to the
// built-in resources.
bool useInstalled = false;

}  // namespace

const Resource* FindInTable(std::span<const Resource> table, std::string_view type, int id) {
    for (const Resource& resource : table) {
        // The first match wins if a table holds duplicates.
        if (resource.id == id && resource.type == type) {
            return &resource;
        }
    }
    return nullptr;
}

const Resource* FindResource(std::string_view type, int id) {
    return useInstalled ? FindInTable(installed, type, id) : FindBuiltInResource(type, id);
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
