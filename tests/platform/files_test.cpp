/*
 * Checks how missing folders are created and how the application-data folder is chosen from the
 * environment. Both tests change state that belongs to the whole process, the umask and two
 * variables, and put it back before others can depend on it.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "scoped_variable.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

fs::perms ModeOf(const std::string& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST(Files, CreateFoldersMakesEveryMissingFolderForItsOwnerAlone) {
    testing_support::TempFolder folder;
    // With an empty umask nothing is filtered out, so the modes seen below are the ones
    // CreateFolders asked for.
    const mode_t oldMask = umask(0);
    fs::create_directory(folder.File("old"));
    fs::permissions(folder.File("old"), fs::perms::owner_all | fs::perms::group_all);
    // The doubled and the trailing slash must not count as folders. "old" already exists and has
    // to keep its group permissions.
    EXPECT_TRUE(platform::CreateFolders(folder.File("old/a//b/c/")));
    umask(oldMask);
    EXPECT_EQ(ModeOf(folder.File("old")), fs::perms::owner_all | fs::perms::group_all);
    for (const char* made : {"old/a", "old/a/b", "old/a/b/c"}) {
        EXPECT_EQ(ModeOf(folder.File(made)), fs::perms::owner_all) << made;
    }
    EXPECT_TRUE(platform::CreateFolders(folder.File("old/a/b")));

    testing_support::WriteText(folder.File("file"), "x");
    // A file can neither stand in for the folder nor be a parent of one.
    EXPECT_FALSE(platform::CreateFolders(folder.File("file")));
    EXPECT_FALSE(platform::CreateFolders(folder.File("file/below")));
    EXPECT_FALSE(platform::CreateFolders(""));
}

TEST(Files, AppDataFolderDropsTrailingSeparators) {
    // "/" is the exception to dropping separators, since nothing would be left of it. An unset or
    // relative XDG_DATA_HOME is passed over in favour of .local/share under HOME.
    const struct {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/", "/home/u", "/data"},
        {"/data//", "/home/u", "/data"},
        {"/", "/home/u", "/"},
        {nullptr, "/home/u/", "/home/u/.local/share"},
        {"relative/", "/home/u", "/home/u/.local/share"},
    };
    for (const auto& c : cases) {
        const testing_support::ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const testing_support::ScopedVariable home("HOME", c.home);
        EXPECT_EQ(platform::AppDataFolder(), c.expected)
            << (c.dataHome != nullptr ? c.dataHome : "(unset)");
    }
}

}  // namespace
