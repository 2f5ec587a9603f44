#include "platform/temporary_name.h"

#include <atomic>
#include <cstdio>
#include <random>

#include "platform/files.h"

namespace platform {

namespace {

// The longest file name that the file systems in use take.
constexpr std::size_t kMaxFileNameBytes = 255;

std::size_t LastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            return i - 1;
        }
    }
    return std::string::npos;
}

// The first bytes of `name` that leave room for `room` more bytes in a file name, never cutting
// a UTF-8 character in two.
std::string NameStem(const std::string& name, std::size_t room) {
    if (name.size() <= room) {
        return name;
    }
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

std::string UniqueSuffix(long processId) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char text[64];
    std::snprintf(text, sizeof text, ".%ld.%x.%u.tmp", processId, seed, counter.fetch_add(1));
    return text;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos) {
        return ".";
    }
    const bool root = separator == 0 || path[separator - 1] == ':';
    return path.substr(0, root ? separator + 1 : separator);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string TemporaryName(const std::string& folder, const std::string& name, long processId) {
    const std::string suffix = UniqueSuffix(processId);
    // Built by appending: g++ 12 reports a false -Wrestrict for "." + text at -O3.
    std::string path = folder;
    if (path.empty() || !IsPathSeparator(path.back())) {
        path.push_back(kPathSeparator);
    }
    path.append(".").append(NameStem(name, kMaxFileNameBytes - 1 - suffix.size())).append(suffix);
    return path;
}

}  // namespace platform
