#include "platform/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>

#include "platform/file_error.h"

namespace platform {

namespace {

// The longest file name that the file systems in use take.
constexpr std::size_t kMaxFileNameBytes = 255;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// A name that no other writer, in this process or another, picks at the same moment.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char text[64];
    std::snprintf(text, sizeof text, ".%ld.%x.%u.tmp", static_cast<long>(getpid()), seed,
                  counter.fetch_add(1));
    return text;
}

// The hidden temporary name in `folder` for the file `name`, within the file name limit.
std::string TemporaryName(const std::string& folder, const std::string& name) {
    const std::string suffix = UniqueSuffix();
    // Built by appending: g++ 12 reports a false -Wrestrict for "." + text at -O3.
    std::string path = folder;
    path.append("/.").append(NameStem(name, kMaxFileNameBytes - 1 - suffix.size())).append(suffix);
    return path;
}

// The name under which an open descriptor's file can be linked (the kernel's own link to it).
std::string DescriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// A file-size limit raises SIGXFSZ, which would end the process; the write must fail instead.
void IgnoreFileSizeSignal() {
    static const bool done = [] {
        signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Fail(std::error_code error) {
    error_ = error;
    return false;
}

bool AtomicFileWriter::Open(const std::string& targetPath) {
    Discard();
    IgnoreFileSizeSignal();
    error_.clear();
    if (targetPath.empty()) {
        return Fail(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (targetPath.back() == '/') {
        return Fail(std::make_error_code(std::errc::is_a_directory));
    }
    // A link is written through, so that the file it names is replaced and the link stays.
    std::string target = targetPath;
    struct stat info {};
    if (lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = realpath(target.c_str(), nullptr);
        if (resolved != nullptr) {
            target = resolved;
            free(resolved);
        }
    }
    // Only a regular file is ever replaced: never a folder, a device or a FIFO.
    const bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        return Fail(S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                          : make_error_code(FileError::kNotRegularFile));
    }
    const std::string folder = FolderOf(target);
    targetPath_ = target;
    failed_ = false;
    if (!exists && OpenUnnamed(folder)) {
        return true;
    }
    return OpenNamed(folder, BaseNameOf(target), exists, info.st_mode & 07777);
}

// A file without a name in `folder`, where the file system and /proc allow it. One change to the
// folder in all (the final link) instead of two, and nothing to clean up after a crash.
bool AtomicFileWriter::OpenUnnamed(const std::string& folder) {
    if (access("/proc/self/fd", X_OK) != 0) {
        return false;
    }
    fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    return unnamed_;
}

bool AtomicFileWriter::OpenNamed(const std::string& folder, const std::string& name, bool keepMode,
                                 unsigned mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = TemporaryName(folder, name);
        fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) {
            if (keepMode) {
                fchmod(fd_, mode);  // the replacement keeps the old permissions
            }
            temporaryPath_ = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return Fail(LastSystemError());
}

bool AtomicFileWriter::Write(const void* bytes, std::size_t count) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t done = write(fd_, next, count);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            failed_ = true;
            return Fail(done < 0 ? LastSystemError() : std::make_error_code(std::errc::io_error));
        }
        next += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

// Gives the unnamed file the target's name; if a file of that name appeared since Open, the
// unnamed file replaces it through a temporary name, as an existing target would be replaced.
bool AtomicFileWriter::LinkUnnamed() {
    const std::string self = DescriptorPath(fd_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, targetPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        return Fail(LastSystemError());
    }
    const std::string temporary = TemporaryName(FolderOf(targetPath_), BaseNameOf(targetPath_));
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return Fail(LastSystemError());
    }
    if (rename(temporary.c_str(), targetPath_.c_str()) != 0) {
        const std::error_code error = LastSystemError();
        unlink(temporary.c_str());
        return Fail(error);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) {
        return Fail(std::make_error_code(std::errc::bad_file_descriptor));
    }
    bool placed = false;
    if (!failed_) {
        if (unnamed_) {
            placed = LinkUnnamed();
        } else if (close(fd_) != 0) {
            fd_ = -1;
            Fail(LastSystemError());
        } else {
            fd_ = -1;
            placed =
                rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0 || Fail(LastSystemError());
        }
    }
    if (fd_ >= 0 && close(fd_) != 0 && placed) {
        // The data did not all reach the file although its name is in place: report it.
        placed = Fail(LastSystemError());
    }
    fd_ = -1;
    unnamed_ = false;
    if (!temporaryPath_.empty()) {
        if (!placed) {
            unlink(temporaryPath_.c_str());
        }
        temporaryPath_.clear();
    }
    return placed;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    unnamed_ = false;
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    failed_ = false;
}

}  // namespace platform
