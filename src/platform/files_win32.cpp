/*
 * Implements the file and folder calls with the Win32 API. Attributes answer the questions about a
 * path: kNoAttributes means the lookup failed, and the reason has to be fetched before another
 * system call replaces it. ReadFileFrom goes from the attributes to an open handle, checks type
 * and size on that handle and reads in steps at explicit offsets. AppDataFolder and
 * InstallAppDataFolder share one override behind a mutex. SameFileKey builds on AbsolutePath and
 * goes through UTF-16 to change case.
 */
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <mutex>

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"

namespace platform {

namespace {

// Closes a file handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, some other Win32 calls as null; neither
    // is a handle to close.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

  private:
    HANDLE handle_;
};

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

bool IsFolder(DWORD attributes) {
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

// A path without its trailing separators, keeping a drive's root ("C:\") whole.
std::string WithoutTrailingSeparators(std::string text) {
    // "C:\Data\" loses its last separator, while "C:\" stops the loop at three characters, since
    // "C:" alone means the drive's current folder.
    while (text.size() > 1 && IsPathSeparator(text.back()) &&
           !(text.size() == 3 && text[1] == ':')) {
        text.pop_back();
    }
    return text;
}

struct InstalledFolder {
    std::mutex mutex;
    std::optional<std::string> folder;
};

InstalledFolder& Installed() {
    // Built on first use, so a call during static initialisation works too.
    static InstalledFolder installed;
    return installed;
}

}  // namespace

void InstallAppDataFolder(std::optional<std::string> folder) {
    InstalledFolder& installed = Installed();
    const std::lock_guard<std::mutex> lock(installed.mutex);
    installed.folder = std::move(folder);
}

std::string AppDataFolder() {
    {
        InstalledFolder& installed = Installed();
        // The inner block ends the lock before the shell is asked. The returned copy is made while
        // the lock is still held.
        const std::lock_guard<std::mutex> lock(installed.mutex);
        // This tests the optional, not the text: an installed empty folder is answered as empty,
        // not replaced by the system's.
        if (installed.folder) {
            return *installed.folder;
        }
    }
    char folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, FALSE) || folder[0] == '\0') {
        return {};
    }
    return WithoutTrailingSeparators(folder);
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // Creation also fails when the folder is already there, so the attributes decide then; a plain
    // file of that name gives false.
    return CreateDirectoryA(path.c_str(), nullptr) || IsFolder(GetFileAttributesA(path.c_str()));
}

// Each step ends at a separator or at the path's end. Steps that cannot be made (a drive, the
// server of a network path, a folder already there) are passed over; the last one tells.
bool CreateFolders(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (GetFileAttributesA(path.c_str()) != kNoAttributes) {
        return IsFolder(GetFileAttributesA(path.c_str()));
    }
    // For "C:\a\b" the steps are "C:", "C:\a" and "C:\a\b"; the first ends in a colon and is
    // skipped. Starting at 1 keeps a leading separator from giving an empty step, on which back()
    // would be undefined.
    for (std::size_t stop = 1; stop <= path.size(); ++stop) {
        if (stop == path.size() || IsPathSeparator(path[stop])) {
            const std::string folder = path.substr(0, stop);
            if (!IsPathSeparator(folder.back()) && folder.back() != ':') {
                CreateDirectoryA(folder.c_str(), nullptr);
            }
        }
    }
    return IsFolder(GetFileAttributesA(path.c_str()));
}

bool PathExists(const std::string& path) {
    return !path.empty() && GetFileAttributesA(path.c_str()) != kNoAttributes;
}

FileBytes ReadFileFrom(const std::string& path, int64_t offset, std::size_t limit) {
    FileBytes result;
    if (path.empty()) {
        result.status = ReadStatus::kMissing;
        result.error = std::make_error_code(std::errc::no_such_file_or_directory);
        return result;
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == kNoAttributes) {
        // Both reads of the last error must stay ahead of any further system call.
        result.status = IsMissing(GetLastError()) ? ReadStatus::kMissing : ReadStatus::kFailed;
        result.error = LastSystemError();
        return result;
    }
    if (IsFolder(attributes)) {
        result.status = ReadStatus::kNotRegularFile;
        result.error = std::make_error_code(std::errc::is_a_directory);
        return result;
    }
    // The three share modes let other programs go on writing, renaming or deleting the file during
    // the read. OPEN_EXISTING keeps a missing file from being created.
    const Handle file(CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        result.status = ReadStatus::kFailed;
        result.error = LastSystemError();
        return result;
    }
    // A device (NUL, CON, COM1), a pipe or a console is never read as a file.
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size)) {
        result.status = ReadStatus::kNotRegularFile;
        result.error = make_error_code(FileError::kNotRegularFile);
        return result;
    }
    if (static_cast<uint64_t>(size.QuadPart) > limit) {
        result.status = ReadStatus::kTooLarge;
        result.error = std::make_error_code(std::errc::file_too_large);
        return result;
    }
    const int64_t start = offset < 0 ? 0 : offset;
    if (size.QuadPart <= start) {
        result.status = ReadStatus::kOk;
        return result;
    }
    const auto count = static_cast<std::size_t>(size.QuadPart - start);
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(count);
    std::size_t done = 0;
    while (done < count) {
        const auto position = static_cast<uint64_t>(start) + done;
        // The handle is opened without FILE_FLAG_OVERLAPPED, so this structure only sets the read
        // position, split into 32-bit halves: 4294967312 gives OffsetHigh 1 and Offset 16.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        // ReadFile counts in a 32-bit DWORD, so one step is at most 1 GiB; 2.5 GiB take at least
        // three rounds.
        const auto step = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.get() + done, step, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;  // the file shrank while being read: keep what was there
            }
            result.status = ReadStatus::kFailed;
            result.error = LastSystemError();
            return result;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    result.status = ReadStatus::kOk;
    result.bytes = std::move(bytes);
    result.size = done;
    return result;
}

std::error_code FolderError(const std::string& path) {
    if (path.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == kNoAttributes) {
        return LastSystemError();
    }
    return IsFolder(attributes) ? std::error_code()
                                : std::make_error_code(std::errc::not_a_directory);
}

// The system's own full path: relative to the working folder (or the drive's), "." and ".."
// steps taken out and every '/' written as '\', without looking at the disk.
std::string AbsolutePath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    // The sizing call counts the terminating null and the second call does not: "C:\a" needs 5 and
    // then gives length 4.
    const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::string full(needed, '\0');
    const DWORD length = GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    // A length of needed or more means the result outgrew the buffer, as when the working folder
    // changed between the calls. The path is then returned as given.
    if (length == 0 || length >= needed) {
        return path;
    }
    full.resize(length);
    return full;
}

// Upper case as the file system compares names (CharUpperBuffW maps each UTF-16 unit as NTFS's
// table of upper case does for the common alphabets).
std::string SameFileKey(const std::string& path) {
    // "c:/data/x.txt" and "C:\Data\X.TXT" both end as "C:\DATA\X.TXT".
    std::wstring wide = WideFromUtf8(AbsolutePath(path));
    if (!wide.empty()) {
        CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    }
    // The explicit length leaves the terminator out of the count; an empty text gives 0 and so an
    // empty key.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string key(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), key.data(),
                            needed, nullptr, nullptr);
    }
    return key;
}

}  // namespace platform
