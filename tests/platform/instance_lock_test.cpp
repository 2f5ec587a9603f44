/*
 * Checks that a lock name has one holder at a time, using two lock objects in one process, and
 * that different names do not get in each other's way.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

TEST(InstanceLock, SecondHolderFailsWhileTheFirstHoldsAndSucceedsAfterRelease) {
    InstanceLock first;
    InstanceLock second;
    ASSERT_EQ(first.TryAcquire("Quintara : test"), InstanceLockStatus::kAcquired);
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kHeldElsewhere);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.TryAcquire("Quintara : other"), InstanceLockStatus::kAcquired);

    // The move must carry the held lock along without releasing it, so only releasing the new
    // object frees the name.
    InstanceLock moved = std::move(first);
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kHeldElsewhere);
    moved.Release();
    EXPECT_EQ(second.TryAcquire("Quintara : test"), InstanceLockStatus::kAcquired);
}

}  // namespace
}  // namespace platform
