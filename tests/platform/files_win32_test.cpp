// The Windows file services: the system's application-data folder, UTF-8 names that reach the
// disk as the same Unicode names, both separators, and devices never read as files.
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

TEST(FilesWin32, TheAppDataFolderIsTheSystemsOwn) {
    char system[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, system, CSIDL_APPDATA, FALSE));
    // The tests' own folder steps aside while the system is asked.
    const std::string installed = platform::AppDataFolder();
    platform::InstallAppDataFolder(std::nullopt);
    const std::string folder = platform::AppDataFolder();
    platform::InstallAppDataFolder(installed);
    EXPECT_EQ(folder, system);
    EXPECT_NE(folder, installed);
    ASSERT_GE(folder.size(), 3u);
    EXPECT_EQ(folder.substr(1, 2), ":\\");
    EXPECT_FALSE(platform::IsPathSeparator(folder.back()));
    EXPECT_FALSE(platform::FolderError(folder));
}

// "Bänke – 日本" and "Stück.ans" in UTF-8: the code page of the manifest makes the ANSI functions
// take them, and the wide functions find the very same names.
TEST(FilesWin32, NonAsciiNamesWorkThroughTheAnsiFunctions) {
    ASSERT_EQ(GetACP(), 65001u) << "the manifest selects UTF-8";
    TempFolder temp;
    const std::string folder = temp.path() + "\\B\xC3\xA4nke \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC";
    ASSERT_TRUE(platform::CreateFolders(folder + "\\sub"));
    const std::string file = folder +
                             "\\St\xC3\xBC"
                             "ck.ans";
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(file));
    ASSERT_TRUE(writer.Write("\x01\x02", 2));
    ASSERT_TRUE(writer.Commit());

    const platform::FileBytes read = platform::ReadFileFrom(file, 1, 100);
    ASSERT_EQ(read.status, platform::ReadStatus::kOk);
    ASSERT_EQ(read.size, 1u);
    EXPECT_EQ(read.bytes[0], 2);

    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_UTF8, 0, file.c_str(), -1, wide, MAX_PATH);
    const std::wstring name(wide);
    EXPECT_NE(name.find(L"B\u00E4nke \u2013 \u65E5\u672C\\St\u00FCck.ans"), std::wstring::npos);
    EXPECT_NE(GetFileAttributesW(wide), INVALID_FILE_ATTRIBUTES);
}

TEST(FilesWin32, BothSeparatorsNameTheSameFolders) {
    TempFolder temp;
    EXPECT_TRUE(platform::CreateFolders(temp.path() + "/a\\b/c"));
    EXPECT_FALSE(platform::FolderError(temp.path() + "\\a/b\\c"));
    EXPECT_TRUE(platform::IsPathSeparator('/'));
    EXPECT_TRUE(platform::IsPathSeparator('\\'));
    EXPECT_EQ(platform::AbsolutePath("C:/x/./y/../z"), "C:\\x\\z");
    EXPECT_EQ(platform::AbsolutePath("C:\\x\\\\z"), "C:\\x\\z");
}

TEST(FilesWin32, DevicesAndFoldersAreNeverReadAsFiles) {
    TempFolder temp;
    for (const std::string& path : {std::string("NUL"), temp.path()}) {
        const platform::FileBytes read = platform::ReadFileFrom(path, 0, 1000);
        EXPECT_EQ(read.status, platform::ReadStatus::kNotRegularFile) << path;
        EXPECT_TRUE(read.error) << path;
    }
    EXPECT_EQ(platform::ReadFileFrom(temp.path() + "\\missing", 0, 10).status,
              platform::ReadStatus::kMissing);
}

}  // namespace
