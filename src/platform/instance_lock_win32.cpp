#include <windows.h>

#include "platform/instance_lock.h"

namespace platform {

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : mutex_(other.mutex_) {
    other.mutex_ = nullptr;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        mutex_ = other.mutex_;
        other.mutex_ = nullptr;
    }
    return *this;
}

// The mutex's creator holds the lock; whoever opens a mutex of that name that already exists
// learns that another holder has it. The system deletes the mutex with its last handle.
InstanceLockStatus InstanceLock::TryAcquire(const std::string& name) {
    Release();
    const HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
    if (mutex == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED ? InstanceLockStatus::kHeldElsewhere
                                                     : InstanceLockStatus::kFailed;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return InstanceLockStatus::kHeldElsewhere;
    }
    mutex_ = mutex;
    return InstanceLockStatus::kAcquired;
}

bool InstanceLock::held() const {
    return mutex_ != nullptr;
}

void InstanceLock::Release() {
    if (mutex_ != nullptr) {
        ReleaseMutex(static_cast<HANDLE>(mutex_));
        CloseHandle(static_cast<HANDLE>(mutex_));
        mutex_ = nullptr;
    }
}

}  // namespace platform
