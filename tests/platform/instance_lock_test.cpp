#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace platform {
namespace {

TEST(InstanceLock, NameBecomesASafeFileName) {
    EXPECT_EQ(InstanceLock::FileName("Quintara : trw"), "Quintara_trw.lock");
    EXPECT_EQ(InstanceLock::FileName("../x"), "_.._x.lock");
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::FilePath("Quintara : trw"), runtime + "/Quintara_trw.lock");
}

TEST(InstanceLock, SecondHolderFailsWhileTheFirstHoldsAndSucceedsAfterRelease) {
    InstanceLock first;
    InstanceLock second;
    ASSERT_EQ(first.TryAcquire("Quintara : test"), InstanceLockStatus::kAcquired);
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kHeldElsewhere);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.TryAcquire("Quintara : other"), InstanceLockStatus::kAcquired);

    InstanceLock moved = std::move(first);
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kHeldElsewhere);
    moved.Release();
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kAcquired);
}

TEST(InstanceLock, FallsBackToTheTemporaryFolderWithoutARuntimeFolder) {
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    const std::string path = InstanceLock::FilePath("Quintara : trw");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(path.substr(path.rfind('/')), "/Quintara_trw.lock");
    EXPECT_NE(path.find(runtime), 0u);
}

}  // namespace
}  // namespace platform
