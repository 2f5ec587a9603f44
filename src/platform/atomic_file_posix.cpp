#include "platform/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_io.h"
#include "platform/file_error.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

std::string OwnTemporaryName(const std::string& folder, const std::string& name) {
    return platform::TemporaryName(folder, name, static_cast<long>(getpid()));
}

// The name under which an open descriptor's file can be linked (the kernel's own link to it).
std::string DescriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Writes a folder's entries through to the disk, so that a rename in it survives a crash of the
// machine. Some file systems cannot sync a folder; the rename stands anyway.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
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

// What stands at `path` after following a symbolic link: its resolved path, whether it exists,
// its permissions, and why it cannot be replaced (a folder, a device, a FIFO), if so.
struct TargetState {
    std::string path;
    bool exists = false;
    unsigned mode = 0;
    std::error_code refusal;
};

TargetState LookAtTarget(const std::string& targetPath) {
    TargetState state;
    state.path = targetPath;
    // A link is written through, so that the file it names is replaced and the link stays.
    struct stat info {};
    if (lstat(targetPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = realpath(targetPath.c_str(), nullptr);
        if (resolved != nullptr) {
            state.path = resolved;
            free(resolved);
        }
    }
    state.exists = stat(state.path.c_str(), &info) == 0;
    state.mode = info.st_mode & 07777;
    // Only a regular file is ever replaced: never a folder, a device or a FIFO.
    if (state.exists && !S_ISREG(info.st_mode)) {
        state.refusal = S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                              : make_error_code(FileError::kNotRegularFile);
    }
    return state;
}

bool AtomicFileWriter::Open(const std::string& targetPath, TargetCheck check) {
    Discard();
    IgnoreFileSizeSignal();
    error_.clear();
    if (targetPath.empty()) {
        return Fail(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (targetPath.back() == '/') {
        return Fail(std::make_error_code(std::errc::is_a_directory));
    }
    targetPath_ = targetPath;
    targetExisted_ = false;
    if (check == TargetCheck::kAtCommit && OpenUnnamed(FolderOf(targetPath))) {
        return true;
    }
    const TargetState target = LookAtTarget(targetPath);
    if (target.refusal) {
        return Fail(target.refusal);
    }
    targetPath_ = target.path;
    targetExisted_ = target.exists;
    const std::string folder = FolderOf(target.path);
    if (!target.exists && OpenUnnamed(folder)) {
        return true;
    }
    if (OpenNamed(folder, BaseNameOf(target.path), target.exists, target.mode)) {
        return true;
    }
    // A file the user may write in a folder the user may not: it is rewritten in place, from
    // bytes kept in memory until Commit, since no new file can stand beside it.
    const bool folderClosed =
        error_ == std::errc::permission_denied || error_ == std::errc::operation_not_permitted;
    if (folderClosed && target.exists && access(target.path.c_str(), W_OK) == 0) {
        error_.clear();
        inPlace_ = true;
        return true;
    }
    return false;
}

// Rewrites the target itself with the bytes kept in memory, flushed to the disk.
bool AtomicFileWriter::WriteInPlace() {
    const int fd = open(targetPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Fail(LastSystemError());
    }
    fd_ = fd;
    failed_ = false;
    const bool written = WriteToDescriptor(inPlaceBytes_.data(), inPlaceBytes_.size()) &&
                         (fdatasync(fd_) == 0 || Fail(LastSystemError()));
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    return written && (closed || Fail(LastSystemError()));
}

// A file without a name in `folder`, where the file system and /proc allow it. One change to the
// folder in all (the final link) instead of two, and nothing to clean up after a crash.
bool AtomicFileWriter::OpenUnnamed(const std::string& folder) {
    if (access("/proc/self/fd", X_OK) != 0) {
        return false;
    }
    // Readable too, so that it can be copied should its link cross into another file system.
    fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    return unnamed_;
}

bool AtomicFileWriter::OpenNamed(const std::string& folder, const std::string& name, bool keepMode,
                                 unsigned mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = OwnTemporaryName(folder, name);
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
    if (inPlace_) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        inPlaceBytes_.insert(inPlaceBytes_.end(), first, first + count);
        return true;
    }
    if (fd_ < 0 || failed_) {
        return false;
    }
    return WriteToDescriptor(bytes, count);
}

bool AtomicFileWriter::WriteToDescriptor(const void* bytes, std::size_t count) {
    if (const std::error_code error = WriteAllBytes(fd_, bytes, count)) {
        failed_ = true;
        return Fail(error);
    }
    return true;
}

// Gives the unnamed file the target's name. A file already there (or one that appeared since
// Open) is kept, or replaced as an existing target is.
bool AtomicFileWriter::LinkUnnamed(ExistingTarget existing) {
    const std::string self = DescriptorPath(fd_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, targetPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != EEXIST) {
        return Fail(LastSystemError());
    }
    if (existing == ExistingTarget::kKeep) {
        return Fail(std::make_error_code(std::errc::file_exists));
    }
    return ReplaceWithUnnamed();
}

// Links the unnamed file under a temporary name beside the (resolved) target and renames it over
// the target, which must be a regular file.
bool AtomicFileWriter::ReplaceWithUnnamed() {
    const TargetState target = LookAtTarget(targetPath_);
    if (target.refusal) {
        return Fail(target.refusal);
    }
    if (target.exists) {
        fchmod(fd_, target.mode);  // the replacement keeps the old permissions
        targetExisted_ = true;
    }
    // The new bytes reach the disk before the name moves to them: after a crash of the machine
    // the target is the old file or the whole new one, never an empty or partial one.
    if (targetExisted_ && fdatasync(fd_) != 0) {
        return Fail(LastSystemError());
    }
    const std::string temporary = OwnTemporaryName(FolderOf(target.path), BaseNameOf(target.path));
    const std::string self = DescriptorPath(fd_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        // A link to a file on another file system: the bytes are copied there instead.
        if (errno != EXDEV) {
            return Fail(LastSystemError());
        }
        if (!CopyUnnamedTo(temporary)) {
            return false;
        }
    }
    if (rename(temporary.c_str(), target.path.c_str()) != 0) {
        const std::error_code error = LastSystemError();
        unlink(temporary.c_str());
        return Fail(error);
    }
    SyncFolder(FolderOf(target.path));
    return true;
}

bool AtomicFileWriter::CopyUnnamedTo(const std::string& path) {
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        return Fail(LastSystemError());
    }
    const int copy = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          info.st_mode & 07777);
    if (copy < 0) {
        return Fail(LastSystemError());
    }
    char buffer[65536];
    off_t offset = 0;
    bool copied = true;
    while (copied && offset < info.st_size) {
        const ssize_t got = pread(fd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        copied = got > 0 ||
                 Fail(got < 0 ? LastSystemError() : std::make_error_code(std::errc::io_error));
        if (copied) {
            const std::error_code error =
                WriteAllBytes(copy, buffer, static_cast<std::size_t>(got));
            copied = !error || Fail(error);
            offset += got;
        }
    }
    if (copied && targetExisted_ && fdatasync(copy) != 0) {
        copied = Fail(LastSystemError());
    }
    if (close(copy) != 0 && copied) {
        copied = Fail(LastSystemError());
    }
    if (!copied) {
        unlink(path.c_str());
    }
    return copied;
}

// Puts the closed temporary file in the target's place: renamed over it, or with kKeep linked
// under its name only where no file is there.
bool AtomicFileWriter::PlaceNamed(ExistingTarget existing) {
    if (existing == ExistingTarget::kReplace) {
        if (rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
            return Fail(LastSystemError());
        }
        if (targetExisted_) {
            SyncFolder(FolderOf(targetPath_));
        }
        return true;
    }
    if (link(temporaryPath_.c_str(), targetPath_.c_str()) == 0) {
        unlink(temporaryPath_.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return Fail(std::make_error_code(std::errc::file_exists));
    }
    // A file system without hard links (FAT): a look first, then the rename.
    struct stat info {};
    if (lstat(targetPath_.c_str(), &info) == 0) {
        return Fail(std::make_error_code(std::errc::file_exists));
    }
    return rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0 || Fail(LastSystemError());
}

// Closes the temporary file that is to replace a target, its bytes flushed to the disk first
// where it replaces one (a new file risks no old one).
bool AtomicFileWriter::CloseNamed() {
    const bool flushed = !targetExisted_ || fdatasync(fd_) == 0;
    const int error = errno;
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!flushed) {
        errno = error;
    }
    return flushed && closed;
}

bool AtomicFileWriter::Commit(ExistingTarget existing) {
    if (inPlace_) {
        if (existing == ExistingTarget::kKeep) {
            return Fail(std::make_error_code(std::errc::file_exists));  // waits, as below
        }
        const bool placed = WriteInPlace();
        inPlace_ = false;
        inPlaceBytes_.clear();
        return placed;
    }
    if (fd_ < 0 && !closed_) {
        return Fail(std::make_error_code(std::errc::bad_file_descriptor));
    }
    bool placed = false;
    if (!failed_) {
        if (unnamed_) {
            placed = LinkUnnamed(existing);
        } else if (!closed_ && !CloseNamed()) {
            Fail(LastSystemError());
        } else {
            closed_ = true;
            placed = PlaceNamed(existing);
        }
    }
    if (!placed && error_ == std::errc::file_exists && existing == ExistingTarget::kKeep) {
        return false;  // kept: the new file waits for another Commit
    }
    if (fd_ >= 0 && close(fd_) != 0 && placed) {
        // The data did not all reach the file although its name is in place: report it.
        placed = Fail(LastSystemError());
    }
    fd_ = -1;
    unnamed_ = false;
    closed_ = false;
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
    closed_ = false;
    targetExisted_ = false;
    inPlace_ = false;
    inPlaceBytes_.clear();
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    failed_ = false;
}

}  // namespace platform
