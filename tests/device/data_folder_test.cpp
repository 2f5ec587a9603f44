// Where the device keeps its bank caches, on a fresh account and with hostile entries in it.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "child_process.h"
#include "device/plg150an_device.h"
#include "scoped_data_home.h"
#include "scoped_variable.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr char kDataPath[] = "\\Quintara\\CMidiDevice\\PLG150-AN";
#else
constexpr char kDataPath[] = "/Quintara/CMidiDevice/PLG150-AN";
#endif

TEST(DataFolder, AFreshHomeGetsItsApplicationDataFolderForItsOwnerAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names the application-data folder itself (files_win32_test), shared "
                    "by every test";
#else
    testing_support::TempFolder root;
    const std::string home = root.File("home");
    fs::create_directory(home);
    const testing_support::ScopedVariable homeVariable("HOME", home.c_str());
    // With no XDG_DATA_HOME set, the data home falls back to .local/share in the home folder. Both
    // variables are set before the device is made, since they decide where its folder goes.
    const testing_support::ScopedVariable dataHome("XDG_DATA_HOME", nullptr);

    const CPlg150AnDevice device;
    EXPECT_EQ(device.GetDataFolder(), home + "/.local/share" + kDataPath);
    EXPECT_TRUE(fs::is_directory(device.GetDataFolder()));
    for (const std::string& made : {home + "/.local", home + "/.local/share"}) {
        // The mask leaves the nine permission bits, which must be exactly 0700: the group and
        // others get nothing.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
#endif
}

TEST(DataFolder, AMissingDataHomeWithATrailingSeparatorIsMadeAndReadWithoutIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names the application-data folder itself (files_win32_test), shared "
                    "by every test";
#else
    testing_support::TempFolder root;
    // Neither "fresh" nor "data" exists yet, so two levels above the device's own folders have to
    // be made as well.
    const std::string dataHome = root.File("fresh/data");
    const testing_support::ScopedVariable variable("XDG_DATA_HOME", (dataHome + "/").c_str());

    const CPlg150AnDevice device;
    EXPECT_EQ(device.GetDataFolder(), dataHome + kDataPath);
    EXPECT_TRUE(fs::is_directory(device.GetDataFolder()));
#endif
}

// The USER bank's names, one text.
std::string UserNames(const CPlg150AnDevice& device) {
    // Position 2 in the device's list is the bank whose cache is 2402.ini.
    const CPatchBank* user = device.voiceBanks.At(2);
    std::string names = std::to_string(user->count());
    // Runs over 128 programs whatever the count is, since GetName gives an empty text beyond it;
    // the count stands in front so that a changed count shows up too.
    for (int32_t program = 0; program < 128; ++program) {
        names += "|" + user->GetName(program);
    }
    return names;
}

// The device reads the USER bank's cache as it is made: whatever stands at the cache path, it is
// made at once and the bank is as without a cache.
TEST(DataFolder, AHostileUserCacheLeavesTheBankAsWithoutOne) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
    } cases[] = {
#ifndef _WIN32
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
#endif
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    };
    testing_support::TempFolder root;
    const testing_support::ScopedDataHome dataHome(root.path());
    // Taken before the loop, while nothing stands at the cache path, so it is the state that each
    // case must reproduce.
    const std::string withoutCache = UserNames(CPlg150AnDevice());
    const std::string cachePath = root.path() + kDataPath + "/2402.ini";
    for (const auto& c : cases) {
        c.make(cachePath);
        // Making the device reads the cache, so a read that blocks would hang here; the child's
        // limit of five seconds turns that into a failed case.
        const auto outcome = testing_support::RunInChild(
            [&] { return UserNames(CPlg150AnDevice()) == withoutCache ? 0 : 1; },
            std::chrono::seconds(5));
        EXPECT_FALSE(outcome.timedOut) << c.what;
        EXPECT_TRUE(outcome.exited) << c.what;
        EXPECT_EQ(outcome.status, 0) << c.what;
        // Clears the path for the next case. For a link this removes the link itself and not
        // /dev/zero, and the folder can go because it is empty.
        fs::remove(cachePath);
    }
}

}  // namespace
