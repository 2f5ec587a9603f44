/*
 * Looks up built-in resources by searching the generated table from its start.
 */
#include "platform/resource_table.h"

namespace platform {

const Resource* FindBuiltInResource(std::string_view type, int id) {
    return FindInTable({kBuiltInResources, kBuiltInResourceCount}, type, id);
}

}  // namespace platform
