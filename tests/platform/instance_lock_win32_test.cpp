// The named mutex across processes: a second process learns that the first holds it, and a holder
// that is killed leaves nothing behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/instance_lock.h"
#include "win32_process.h"

namespace platform {
namespace {

// A name of this test run's own, so that parallel runs keep apart.
std::string LockName() {
    return "Quintara : test-" + std::to_string(GetCurrentProcessId());
}

std::string Holder(const std::string& mode, const std::string& name) {
    return "\"" + testing_win32::OwnFolder() + "instance_lock_holder.exe\" " + mode + " \"" + name +
           "\"";
}

int TryInAnotherProcess(const std::string& name) {
    const HANDLE process = testing_win32::StartProcess(Holder("try", name));
    return process != nullptr ? testing_win32::WaitForExit(process, 30000) : -2;
}

TEST(InstanceLockWin32, AnotherProcessFindsTheMutexHeldUntilItIsReleased) {
    const std::string name = LockName();
    InstanceLock lock;
    ASSERT_EQ(lock.TryAcquire(name), InstanceLockStatus::kAcquired);
    EXPECT_EQ(TryInAnotherProcess(name), 1);  // held elsewhere
    lock.Release();
    EXPECT_EQ(TryInAnotherProcess(name), 0);  // acquired, and dropped as that process ended
    EXPECT_EQ(lock.TryAcquire(name), InstanceLockStatus::kAcquired);
}

TEST(InstanceLockWin32, AHolderThatIsKilledLeavesTheLockFree) {
    const std::string name = LockName() + "-killed";
    const HANDLE holder = testing_win32::StartProcess(Holder("hold", name));
    ASSERT_NE(holder, nullptr);
    InstanceLock lock;
    InstanceLockStatus status = InstanceLockStatus::kAcquired;
    for (int attempt = 0; attempt < 300; ++attempt) {
        status = lock.TryAcquire(name);
        if (status != InstanceLockStatus::kAcquired) {
            break;
        }
        lock.Release();  // the holder has not taken it yet
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, InstanceLockStatus::kHeldElsewhere);
    TerminateProcess(holder, 9);
    WaitForSingleObject(holder, INFINITE);
    CloseHandle(holder);
    EXPECT_EQ(lock.TryAcquire(name), InstanceLockStatus::kAcquired);
}

}  // namespace
}  // namespace platform
