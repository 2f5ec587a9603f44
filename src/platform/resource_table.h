#pragma once

// The built-in resources, as the backend keeps them: on Windows in the executable's resource
// section, elsewhere in a table defined by a source generated at build time
// (cmake/embed_resources.cmake) in the library tarrow_resources.

#include <cstddef>

#include "platform/resources.h"

namespace platform {

// The built-in resource of that type and id, or none.
const Resource* FindBuiltInResource(std::string_view type, int id);

// The resource of that type and id in `table`, or none.
const Resource* FindInTable(std::span<const Resource> table, std::string_view type, int id);

// The built-in resource of that type and id, or none.
const Resource* FindBuiltInResource(std::string_view type, int id);

// The resource of that type and id in `table`, or none.
const Resource* FindInTable(std::span<const Resource> table, std::string_view type, int id);

extern const Resource kBuiltInResources[];
extern const std::size_t kBuiltInResourceCount;

}  // namespace platform
