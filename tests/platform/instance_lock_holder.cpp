// A second process for the instance lock's tests on Windows:
//   instance_lock_holder try NAME    exit status 0 acquired, 1 held elsewhere, 2 failed
//   instance_lock_holder hold NAME   takes the lock and keeps it until the process is ended
#include <chrono>
#include <string>
#include <thread>

#include "platform/instance_lock.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 3;
    }
    const std::string mode = argv[1];
    platform::InstanceLock lock;
    const platform::InstanceLockStatus status = lock.TryAcquire(argv[2]);
    if (mode == "hold" && status == platform::InstanceLockStatus::kAcquired) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    switch (status) {
        case platform::InstanceLockStatus::kAcquired:
            return 0;
        case platform::InstanceLockStatus::kHeldElsewhere:
            return 1;
        case platform::InstanceLockStatus::kFailed:
            break;
    }
    return 2;
}
