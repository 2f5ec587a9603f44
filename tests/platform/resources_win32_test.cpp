// The device database as the executable's own resource: type "INI", id 150, as windres put it;
// and the version information that tarrow-convert.exe carries.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "temp_folder.h"
#include "win32_process.h"

namespace {

TEST(ResourcesWin32, TheDatabaseIsFoundByTypeAndId) {
    const platform::Resource* database = platform::FindResource("INI", 150);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->type, "INI");
    EXPECT_EQ(database->id, 150);
    // Byte for byte the file it was made from, its mixed line ends and all.
    const char* source = std::getenv("TARROW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::vector<uint8_t> file =
        testing_support::ReadAll(std::string(source) + "/data/plg150an.ini");
    ASSERT_GT(file.size(), 100000u);
    EXPECT_TRUE(std::vector<uint8_t>(database->bytes, database->bytes + database->size) == file);
    // One description for every lookup.
    EXPECT_EQ(platform::FindResource("INI", 150), database);
}

TEST(ResourcesWin32, OtherTypesAndIdsFindNothing) {
    EXPECT_EQ(platform::FindResource("INI", 151), nullptr);
    EXPECT_EQ(platform::FindResource("TXT", 150), nullptr);
    EXPECT_EQ(platform::FindResource("INI", 0), nullptr);
    EXPECT_EQ(platform::FindResource("INI", 70000), nullptr);
    EXPECT_EQ(platform::FindResource("", 150), nullptr);
}

// The system reads the version that the program's resources give, under the names it looks for.
TEST(ResourcesWin32, TarrowConvertCarriesItsVersion) {
    std::string program = testing_win32::OwnFolder() + "..\\bin\\tarrow-convert.exe";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0u) << program;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, info.data()));
    for (const auto& [name, expected] :
         {std::pair<const char*, const char*>{"ProductVersion", TARROW_VERSION},
          {"ProductName", "Tarrow"},
          {"OriginalFilename", "tarrow-convert.exe"}}) {
        char* value = nullptr;
        UINT length = 0;
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(
            VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
            << name;
        EXPECT_STREQ(value, expected) << name;
    }
}

}  // namespace
