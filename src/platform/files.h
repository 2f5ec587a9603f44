#pragma once

// Files and folders of the operating system: the user's application-data folder, folder
// creation, existence tests, deletion and bounded reading of regular files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// Paths are UTF-8 text on every system. Windows takes a backslash and '/' alike and writes the
// backslash.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True for a character that separates the folders of a path.
constexpr bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == kPathSeparator || c == '/';
#else
    return c == kPathSeparator;
#endif
}

// The user's application-data folder without a trailing separator: on Windows the system's
// (CSIDL_APPDATA), elsewhere $XDG_DATA_HOME, else $HOME/.local/share. Empty text when the system
// names none; callers then create nothing.
std::string AppDataFolder();

#ifdef _WIN32
// Makes AppDataFolder answer `folder` in place of the system's folder, which a process cannot
// change for itself: for tests, which each need a data folder of their own. None gives the
// system's folder back.
void InstallAppDataFolder(std::optional<std::string> folder);
#endif

// Creates one folder with default permissions. True when it was created or already is a folder.
bool CreateFolder(const std::string& path);

// Creates a folder and every missing folder above it, each new one readable by its owner alone
// (0700), as a user's data folders should be. Folders already there keep their permissions. True
// when the path names a folder afterwards.
bool CreateFolders(const std::string& path);

// True when the path names anything that exists: a file, a folder or another kind of entry.
bool PathExists(const std::string& path);

enum class ReadStatus {
    kOk,              // read; size may be 0 when nothing lies after the offset
    kMissing,         // nothing exists under the path
    kNotRegularFile,  // a folder, FIFO, device or socket: never opened for reading
    kTooLarge,        // larger than the caller's limit
    kFailed,          // exists but cannot be opened or read (permissions, I/O error)
};

struct FileBytes {
    ReadStatus status = ReadStatus::kFailed;
    std::error_code error;             // why, when status is not kOk
    std::unique_ptr<uint8_t[]> bytes;  // size bytes, or none when size is 0
    std::size_t size = 0;
};

// Reads a regular file from `offset` to its end. Never blocks on a FIFO or device and never reads
// more than `limit` bytes of file: a larger file is refused as kTooLarge before anything is read.
FileBytes ReadFileFrom(const std::string& path, int64_t offset, std::size_t limit);

// Nothing, when the path names a folder; else why not (no such entry, not a folder, ...).
std::error_code FolderError(const std::string& path);

// The path made absolute against the working folder, with "." and ".." steps and doubled
// separators taken out by reading the text alone (links are not followed). Two paths that give
// the same text name the same file.
std::string AbsolutePath(const std::string& path);

// A text that two paths share when they name the same file by their text alone: AbsolutePath,
// and on Windows, whose file names ignore case, in one case throughout.
std::string SameFileKey(const std::string& path);

}  // namespace platform
