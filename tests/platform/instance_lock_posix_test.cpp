// The lock file of the POSIX backend: its name, its folder and the folders it refuses.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "environment.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(InstanceLock, NameBecomesASafeFileName) {
    // The run " : " collapses into a single underscore.
    EXPECT_EQ(InstanceLock::FileName("Quintara : trw"), "Quintara_trw.lock");
    // The slash is replaced and an underscore put in front of the dots, so the name cannot lead
    // out of its folder.
    EXPECT_EQ(InstanceLock::FileName("../x"), "_.._x.lock");
    // XDG_RUNTIME_DIR has to be set when these tests run, because a std::string cannot be built
    // from a null pointer.
    const std::string runtime = getenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::FilePath("Quintara : trw"), runtime + "/Quintara_trw.lock");
}

// Without a runtime folder, with a temporary folder of the test's own.
class WithoutRuntimeFolder : public ::testing::Test {
  protected:
    // The old values are copied into strings, since a pointer from getenv may not survive later
    // changes to the environment.
    WithoutRuntimeFolder() : runtime_(getenv("XDG_RUNTIME_DIR")) {
        const char* temporary = getenv("TMPDIR");
        if (temporary != nullptr) {
            temporary_ = temporary;
        }
        testing_support::RemoveVariable("XDG_RUNTIME_DIR");
        testing_support::SetVariable("TMPDIR", temp.path().c_str());
    }
    ~WithoutRuntimeFolder() override {
        testing_support::SetVariable("XDG_RUNTIME_DIR", runtime_.c_str());
        // An empty optional means that TMPDIR was not set, which is restored by removing it and
        // not by setting it to an empty text.
        if (temporary_) {
            testing_support::SetVariable("TMPDIR", temporary_->c_str());
        } else {
            testing_support::RemoveVariable("TMPDIR");
        }
    }

    // Members are initialised in order and before the constructor's body: own needs temp, and temp
    // is created while TMPDIR still has its old value.
    testing_support::TempFolder temp;
    const std::string own = temp.File("tarrow-" + std::to_string(getuid()));

  private:
    std::string runtime_;
    std::optional<std::string> temporary_;
};

TEST_F(WithoutRuntimeFolder, TheLockLivesInAPrivateFolderOfTheUser) {
    EXPECT_EQ(InstanceLock::FilePath("Quintara : trw"), own + "/Quintara_trw.lock");
    InstanceLock lock;
    ASSERT_EQ(lock.TryAcquire("Quintara : trw"), InstanceLockStatus::kAcquired);
    struct stat info;
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(lstat(own.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The second lock is a separate object in the same process, so the refusal must work within
    // one process too.
    EXPECT_EQ(InstanceLock().TryAcquire("Quintara : trw"), InstanceLockStatus::kHeldElsewhere);
}

TEST_F(WithoutRuntimeFolder, AFolderThatIsNotTheUsersOwnIsRefused) {
    const std::string elsewhere = temp.File("elsewhere");
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // The first two cases call chmod after mkdir because the umask takes bits away from the mode
    // given to mkdir.
    const Case cases[] = {
        {"writable by others",
         [&] {
             mkdir(own.c_str(), 0700);
             chmod(own.c_str(), 0777);
         }},
        {"writable by the group",
         [&] {
             mkdir(own.c_str(), 0700);
             chmod(own.c_str(), 0770);
         }},
        {"a link to a folder", [&] { symlink(elsewhere.c_str(), own.c_str()); }},
        {"a file", [&] { testing_support::WriteText(own, "x"); }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made. For the link this removes only the link, so
        // elsewhere is still there for the check below.
        std::filesystem::remove_all(own);
        c.make();
        InstanceLock lock;
        EXPECT_EQ(lock.TryAcquire("Quintara : trw"), InstanceLockStatus::kFailed) << c.what;
        // In the link case a followed link would have put the lock file into this folder.
        EXPECT_FALSE(std::filesystem::exists(elsewhere + "/Quintara_trw.lock")) << c.what;
    }
    if (getuid() == 0) {  // only the superuser can give a folder to another user
        std::filesystem::remove_all(own);
        mkdir(own.c_str(), 0700);
        // The mode is the accepted 0700, so the foreign owner is the only reason left to refuse.
        ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
        EXPECT_EQ(InstanceLock().TryAcquire("Quintara : trw"), InstanceLockStatus::kFailed);
    }
}

}  // namespace
}  // namespace platform
