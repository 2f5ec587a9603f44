// The device database as the executable's own resource: type "INI", id 150, as windres put it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "temp_folder.h"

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

}  // namespace
