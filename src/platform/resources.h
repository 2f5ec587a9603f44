#pragma once

// The program's own embedded resources: byte runs built into the executable at build time and
// looked up by a type name and an integer id. Nothing is read from disk.

#include <cstddef>
#include <span>
#include <string_view>

// windows.h names FindResource as a macro for its own function; a file that includes windows.h
// includes it before this header, which takes the macro back.
#ifdef FindResource
#undef FindResource
#endif

namespace platform {

struct Resource {
    std::string_view type;
    int id;
    const unsigned char* bytes;  // size bytes, valid for the whole run of the program
    std::size_t size;
};

// The resource of that type and id (types compared exactly), or none.
const Resource* FindResource(std::string_view type, int id);

// Makes FindResource search `table` in place of the built-in resources, for tests. The caller
// keeps the table and the bytes it points to alive until RestoreBuiltInResources.
void InstallResources(std::span<const Resource> table);
void RestoreBuiltInResources();

}  // namespace platform
