/*
 * Checks how a list of banks is built from one index section of a database. Each entry of that
 * section defines a bank, whose names come from the section its list name selects; a bank left
 * incomplete there then tries its cache file in the given folder. The fixture parses the database
 * once for each test and starts with an empty list and an empty folder, so a cache plays a part
 * only where a test writes one.
 */
#include "devdb/patch_bank_list.h"

#include <gtest/gtest.h>

#include "devdb/ini_database.h"
#include "ini_text.h"
#include "temp_folder.h"

namespace {

// Four definitions under a total of five: a complete bank, an incomplete one, one without a
// names section and one whose numbers cannot be read.
constexpr std::string_view kDatabase =
    "[BANKS]\nTotal=5\nSize=2\n0=36,00,FULL\n1=0A05,PART\n2=1,2,NONE\n3=x,y,LOOSE\n"
    "[FULL]\nTotal=2\n0=f0\n1=f1\n"
    "[PART]\nTotal=3\n0=p0\n1=p1\n"
    "[LOOSE]\nTotal=1\n0=l0\n"
    "[EMPTY]\nTotal=0\n0=36,00,FULL\n"
    "[NEGATIVE]\nTotal=-1\n-1=36,00,FULL\n";

class PatchBankListTest : public ::testing::Test {
  protected:
    PatchBankListTest() { devdb_test::ParseText(database, kDatabase); }

    CIniDatabase database;
    testing_support::TempFolder folder;
    CPatchBankList list;
};

TEST_F(PatchBankListTest, BuildsOneBankPerExistingDefinition) {
    list.Build(database, folder.path(), "BANKS");
    // Total is 5 but entry 4 does not exist, so four banks result and no empty place is kept. NONE
    // has no names section and counts 128 programs, which is why it adds 128 to the sum below.
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.At(0)->BankNumber(), 9216);
    EXPECT_EQ(list.At(0)->GetName(1), "f1");
    EXPECT_EQ(list.At(1)->BankNumber(), 20 * 256 + 5);
    EXPECT_EQ(list.At(1)->GetName(2), "---");
    EXPECT_EQ(list.At(2)->listName, "NONE");
    EXPECT_EQ(list.At(2)->GetName(127), "---");
    EXPECT_EQ(list.At(3)->BankNumber(), -1);
    EXPECT_EQ(list.At(3)->GetName(0), "l0");
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(4), nullptr);
    EXPECT_EQ(list.TotalNames(), 2 + 3 + 128 + 1);
}

TEST_F(PatchBankListTest, FindsBanksByNumber) {
    list.Build(database, folder.path(), "BANKS");
    EXPECT_EQ(list.FindByNumber(9216), 0);
    EXPECT_EQ(list.FindByNumber(258), 2);
    // -1 has two meanings here: as an argument it matches the bank whose numbers could not be
    // read, at position 3, and as a result it means that no bank was found.
    EXPECT_EQ(list.FindByNumber(-1), 3);
    EXPECT_EQ(list.FindByNumber(9217), -1);
}

TEST_F(PatchBankListTest, IncompleteBanksTakeTheirCacheFiles) {
    // PART (0A05: bank 20/5 = 0x1405) is incomplete in the database; FULL's cache is not read.
    testing_support::WriteText(folder.File("1405.ini"), "[PART]\r\nTotal=2\r\n0=c0\r\n1=c1\r\n");
    testing_support::WriteText(folder.File("2400.ini"), "[FULL]\r\nTotal=1\r\n0=never\r\n");
    list.Build(database, folder.path(), "BANKS");
    EXPECT_EQ(list.At(0)->GetName(0), "f0");
    // The cache replaces what the database gave, including the count, which drops from 3 to 2.
    EXPECT_EQ(list.At(1)->count(), 2);
    EXPECT_EQ(list.At(1)->GetName(1), "c1");
}

TEST_F(PatchBankListTest, BuildsNothingWithoutPositiveTotal) {
    list.Build(database, folder.path(), "MISSING");
    // EMPTY and NEGATIVE do hold a usable definition, so it is the total that stops the build.
    list.Build(database, folder.path(), "EMPTY");
    list.Build(database, folder.path(), "NEGATIVE");
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.TotalNames(), 0);
    EXPECT_EQ(list.FindByNumber(-1), -1);
}

TEST_F(PatchBankListTest, BuildAppendsAndRebuildStartsOver) {
    list.Build(database, folder.path(), "BANKS");
    // Build does not clear the list first, so the same four banks stand in it twice; Rebuild does
    // clear it.
    list.Build(database, folder.path(), "BANKS");
    EXPECT_EQ(list.count(), 8);
    list.Rebuild(database, folder.path(), "BANKS");
    EXPECT_EQ(list.count(), 4);
    list.Clear();
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
