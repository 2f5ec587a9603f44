#pragma once

// The built-in resource table. It is defined by a source generated at build time
// (cmake/embed_resources.cmake) in the library tarrow_resources; FindResource reads it.

#include <cstddef>

#include "platform/resources.h"

namespace platform {

extern const Resource kBuiltInResources[];
extern const std::size_t kBuiltInResourceCount;

}  // namespace platform
