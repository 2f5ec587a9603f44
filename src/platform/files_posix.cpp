/*
 * Implements the file and folder calls on POSIX systems. The folder tests use stat, which follows
 * links, so a link to a folder counts as a folder. ReadFileFrom checks the path, opens it, checks
 * the open descriptor again and then reads at explicit positions. System failures leave as errno
 * codes through LastSystemError, which has to run before another call overwrites errno.
 */
#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_error.h"

namespace platform {

namespace {

// getenv gives null for an unset variable; a relative value is passed over in the same way.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// An absolute path without its trailing separators; the root stays "/".
std::string WithoutTrailingSeparators(const char* path) {
    std::string text(path);
    while (text.size() > 1 && IsPathSeparator(text.back())) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string AppDataFolder() {
    const char* dataHome = getenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome)) {
        return WithoutTrailingSeparators(dataHome);
    }
    const char* home = getenv("HOME");
    if (IsAbsolute(home)) {
        // With HOME set to "/home/u/" the answer is "/home/u/.local/share".
        return WithoutTrailingSeparators(home) + "/.local/share";
    }
    return {};
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (mkdir(path.c_str(), 0777) == 0) {
        return true;
    }
    struct stat info {};
    // errno is tested first because the stat after it may overwrite it. EEXIST alone is not
    // enough, since a plain file of that name gives it too.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolders(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    // Each step ends at a separator or at the path's end; a doubled separator gives an empty step.
    std::size_t stop = 0;
    // For "/a//b" the steps are "/a", "/a/" and "/a//b"; the middle one ends in a separator and is
    // skipped. Searching from stop + 1 passes over the root's separator.
    do {
        stop = path.find(kPathSeparator, stop + 1);
        const std::string folder = path.substr(0, stop);
        if (!IsPathSeparator(folder.back()) && mkdir(folder.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            return false;
        }
    } while (stop != std::string::npos);
    // EEXIST was let through for plain files too, so the finished path is looked at once more.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

FileBytes ReadFileFrom(const std::string& path, int64_t offset, std::size_t limit) {
    FileBytes result;
    struct stat info {};
    if (path.empty()) {
        result.status = ReadStatus::kMissing;
        result.error = std::make_error_code(std::errc::no_such_file_or_directory);
        return result;
    }
    if (stat(path.c_str(), &info) != 0) {
        result.error = LastSystemError();
        result.status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::kNotRegularFile;
        result.error = S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                             : make_error_code(FileError::kNotRegularFile);
        return result;
    }
    // O_NONBLOCK keeps open() from waiting should the path be swapped for a FIFO meanwhile.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || fstat(fd.get(), &info) != 0) {
        result.status = ReadStatus::kFailed;
        result.error = LastSystemError();
        return result;
    }
    // The first check was on the path; this one is on the opened file, which may be a different
    // one by now.
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::kNotRegularFile;
        result.error = make_error_code(FileError::kNotRegularFile);
        return result;
    }
    // The limit applies to the whole file, not to the part after the offset: 100 bytes with offset
    // 90 and limit 50 are refused.
    if (static_cast<uint64_t>(info.st_size) > limit) {
        result.status = ReadStatus::kTooLarge;
        result.error = std::make_error_code(std::errc::file_too_large);
        return result;
    }
    const int64_t start = offset < 0 ? 0 : offset;
    if (info.st_size <= start) {
        result.status = ReadStatus::kOk;
        return result;
    }
    // The count is fixed here, so bytes appended during the read are left out.
    const auto count = static_cast<std::size_t>(info.st_size - start);
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(count);
    std::size_t done = 0;
    while (done < count) {
        // pread may deliver less than asked, so each round goes on at start + done.
        const ssize_t got = pread(fd.get(), bytes.get() + done, count - done,
                                  static_cast<off_t>(start + static_cast<int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = ReadStatus::kFailed;
            result.error = LastSystemError();
            return result;
        }
        if (got == 0) {
            break;  // the file shrank while being read: keep what was there
        }
        done += static_cast<std::size_t>(got);
    }
    result.status = ReadStatus::kOk;
    result.bytes = std::move(bytes);
    result.size = done;
    return result;
}

std::error_code FolderError(const std::string& path) {
    struct stat info {};
    if (path.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (stat(path.c_str(), &info) != 0) {
        return LastSystemError();
    }
    return S_ISDIR(info.st_mode) ? std::error_code()
                                 : std::make_error_code(std::errc::not_a_directory);
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // absolute() gives an empty path on failure, and the given path is then normalised as it is.
    // "/a/./b/../c" becomes "/a/c".
    return (absolute.empty() ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::string SameFileKey(const std::string& path) {
    // Case is kept, so names that differ only in case give different keys.
    return AbsolutePath(path);
}

}  // namespace platform
