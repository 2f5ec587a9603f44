#pragma once

// The single-instance lock. On Windows it is the named mutex of the lock's name, taken by its
// creator. Elsewhere it is an exclusive advisory lock on a file named after the lock, in
// $XDG_RUNTIME_DIR or else the user's own folder tarrow-<uid> in the temporary folder. The system
// drops the lock when its holder ends, so a crash never leaves a stale lock behind.

#include <string>

namespace platform {

enum class InstanceLockStatus {
    kAcquired,       // this object holds the lock now
    kHeldElsewhere,  // another holder (another process, or another object) has it
    kFailed,         // the lock file could not be opened, or its folder is not the user's own
};

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries to take the lock `name` without blocking; an object that holds a lock gives it up
    // first.
    InstanceLockStatus TryAcquire(const std::string& name);
    void Release();
    bool held() const;

#ifndef _WIN32
    // The lock file for `name`: every character other than letters, digits, '-', '_' and '.' is
    // replaced by '_', runs of '_' are merged and ".lock" is added ("Quintara : trw" gives
    // "Quintara_trw.lock").
    static std::string FileName(const std::string& name);
    static std::string FilePath(const std::string& name);
#endif

  private:
#ifdef _WIN32
    void* mutex_ = nullptr;  // the mutex's HANDLE
#else
    int descriptor_ = -1;
#endif
};

}  // namespace platform
