#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/instance_lock.h"

namespace platform {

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
    const std::string path = FilePath(name);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
    } else {
        std::error_code ignored;
        folder = std::filesystem::temp_directory_path(ignored).string();
        if (folder.empty()) {
            folder = "/tmp";
        }
    }
    return folder + "/" + FileName(name);
}

}  // namespace platform
