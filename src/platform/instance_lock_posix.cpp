#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/instance_lock.h"

namespace platform {

namespace {

// The folder of the lock files: $XDG_RUNTIME_DIR, which the system keeps for the user alone, or
// else a folder of the user's own in the temporary folder, so that another user can neither
// create nor hold the lock.
std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    std::error_code ignored;
    std::string temporary = std::filesystem::temp_directory_path(ignored).string();
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    return temporary + "/tarrow-" + std::to_string(getuid());
}

// Opens the lock folder, made with mode 0700 when missing. Refused (-1) unless it is a real
// folder, not a link, owned by the user and writable by nobody else.
int OpenOwnFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

InstanceLockStatus InstanceLock::TryAcquire(const std::string& name) {
    Release();
    const int folder = OpenOwnFolder(LockFolder());
    if (folder < 0) {
        return InstanceLockStatus::kFailed;
    }
    const int descriptor =
        openat(folder, FileName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    close(folder);
    if (descriptor < 0) {
        return InstanceLockStatus::kFailed;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        return error == EWOULDBLOCK ? InstanceLockStatus::kHeldElsewhere
                                    : InstanceLockStatus::kFailed;
    }
    descriptor_ = descriptor;
    return InstanceLockStatus::kAcquired;
}

bool InstanceLock::held() const {
    return descriptor_ >= 0;
}

void InstanceLock::Release() {
    if (descriptor_ >= 0) {
        close(descriptor_);  // closing the only descriptor drops the lock
        descriptor_ = -1;
    }
}

std::string InstanceLock::FileName(const std::string& name) {
    std::string file;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        const char out = plain ? c : '_';
        if (out == '_' && !file.empty() && file.back() == '_') {
            continue;
        }
        file.push_back(out);
    }
    if (file.empty() || file.front() == '.') {
        file.insert(file.begin(), '_');
    }
    return file + ".lock";
}

std::string InstanceLock::FilePath(const std::string& name) {
    return LockFolder() + "/" + FileName(name);
}

}  // namespace platform
