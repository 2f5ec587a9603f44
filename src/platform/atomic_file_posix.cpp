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

// The longest file name that the file systems in use take.
constexpr std::size_t kMaxFileNameBytes = 255;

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

bool AtomicFileWriter::Open(const std::string& targetPath) {
    Discard();
    IgnoreFileSizeSignal();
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
    const std::string name = BaseNameOf(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string suffix = UniqueSuffix();
        // Built by appending: g++ 12 reports a false -Wrestrict for "." + text at -O3.
        std::string candidate = folder;
        candidate.append("/.")
            .append(NameStem(name, kMaxFileNameBytes - 1 - suffix.size()))
            .append(suffix);
        fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) {
            if (exists) {
                fchmod(fd_, info.st_mode & 07777);  // the replacement keeps the old permissions
            }
            targetPath_ = std::move(target);
            temporaryPath_ = std::move(candidate);
            failed_ = false;
            error_.clear();
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return Fail(LastSystemError());
}

bool AtomicFileWriter::Fail(std::error_code error) {
    error_ = error;
    return false;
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

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) {
        return Fail(std::make_error_code(std::errc::bad_file_descriptor));
    }
    const bool closed = close(fd_) == 0;
    if (!closed && !failed_) {
        error_ = LastSystemError();
    }
    fd_ = -1;
    const bool renamed =
        !failed_ && closed && rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0;
    if (!renamed && !failed_ && closed) {
        error_ = LastSystemError();
    }
    if (!renamed) {
        unlink(temporaryPath_.c_str());
    }
    temporaryPath_.clear();
    return renamed;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    failed_ = false;
}

}  // namespace platform
