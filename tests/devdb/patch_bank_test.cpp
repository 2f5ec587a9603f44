/*
 * Checks the two steps that make a bank usable: reading its definition text into numbers and a
 * list name, then filling its names from the document section of that name. The second step
 * depends on the first, because the list name selects the section. The result of the fill tells
 * whether each program within the count got a name; programs without one read as "---".
 */
#include "devdb/patch_bank.h"

#include <gtest/gtest.h>

#include "devdb/ini_database.h"
#include "ini_text.h"

namespace {

// One definition text with its size and hex settings, followed by the fields and the bank number
// expected from it.
struct DefinitionCase {
    const char* text;
    int32_t size;
    int32_t hex;
    int32_t msb;
    int32_t lsb;
    const char* listName;
    int32_t bankNumber;
};

// The bank number is msb * 256 + lsb, or -1 unless both lie in 0 to 127. A single field of four
// hex digits is split into groups of seven bits: 0x0A05 is 2565 = 20 * 128 + 5, hence 20/5, and
// 0xABCD keeps its lowest fourteen bits, 87/77. Empty fields are skipped, so in "36,,PRE1" the
// text PRE1 is taken for the lsb, cannot be read, and leaves no list name. White space around
// fields is dropped, but a text without a comma is kept as it stands.
const DefinitionCase kDefinitions[] = {
    {"36,00,PRE1", 2, 0, 36, 0, "PRE1", 9216},
    {"0A05,Name", 2, 0, 20, 5, "Name", 5125},
    {"ABCD,Name", 2, 0, 87, 77, "Name", 22349},
    {"abcd,Name", 2, 1, 87, 77, "Name", 22349},
    {"7,X", 1, 0, 0, 7, "X", 7},
    {"0A,X", 1, 1, 0, 10, "X", 10},
    {"24,0A,PRE1", 2, 1, 36, 10, "PRE1", 9226},
    {"36,,PRE1", 2, 0, 36, -1, "", -1},
    {",36,,01,,PRE1,", 2, 0, 36, 1, "PRE1", 9217},
    {" 36 ,\t01 , PRE 2 ", 2, 0, 36, 1, "PRE 2", 9217},
    {"36,00,PRE1,more", 2, 0, 36, 0, "PRE1", 9216},
    {"PRE1", 2, 0, -1, -1, "PRE1", -1},
    {" no comma ", 1, 0, -1, -1, " no comma ", -1},
    {"x,y", 1, 0, 0, -1, "y", -1},
    {"WXYZ,Name", 2, 0, -1, -1, "Name", -1},
    {"-5,3,Q", 2, 0, -5, 3, "Q", -1},
    {"128,0,Q", 2, 0, 128, 0, "Q", -1},
    {"36,00,PRE1", 3, 0, -1, -1, "", -1},
    {",,", 2, 0, -1, -1, "", -1},
};

TEST(PatchBankTest, ReadsBankDefinitions) {
    for (const DefinitionCase& c : kDefinitions) {
        CPatchBank bank;
        bank.ParseDefinition(c.text, c.size, c.hex);
        EXPECT_EQ(bank.msb, c.msb) << c.text;
        EXPECT_EQ(bank.lsb, c.lsb) << c.text;
        EXPECT_EQ(bank.listName, c.listName) << c.text;
        EXPECT_EQ(bank.BankNumber(), c.bankNumber) << c.text;
    }
}

// A bank named "N" filled from a document holding `section` under the header [N].
struct Filled {
    CPatchBank bank;
    bool complete = false;
};

Filled FillFrom(const std::string& section) {
    CIniDatabase document;
    devdb_test::ParseText(document, "[N]\n" + section);
    Filled filled;
    // A text without a comma sets just the list name, which is all that the fill needs.
    filled.bank.ParseDefinition("N", 2, 0);
    filled.complete = filled.bank.FillFromDocument(document);
    return filled;
}

TEST(PatchBankTest, FillsCountAndNamesFromASection) {
    const Filled full = FillFrom("Total=3\n0=a\n1=b\n2=c");
    EXPECT_TRUE(full.complete);
    EXPECT_EQ(full.bank.count(), 3);
    EXPECT_EQ(full.bank.GetName(0), "a");
    EXPECT_EQ(full.bank.GetName(2), "c");
    EXPECT_EQ(full.bank.GetName(3), "");

    const Filled partial = FillFrom("Total=3\n0=a\n1=b");
    EXPECT_FALSE(partial.complete);
    EXPECT_EQ(partial.bank.GetName(2), "---");

    const Filled empty = FillFrom("Total=0");
    EXPECT_FALSE(empty.complete);
    // The count does not go below 1, so a total of 0 still leaves one program, and without an
    // entry it is unknown.
    EXPECT_EQ(empty.bank.count(), 1);
    EXPECT_EQ(empty.bank.GetName(0), "---");
}

TEST(PatchBankTest, KeepsCountWithin128) {
    std::string lines = "Total=200\n";
    for (int program = 0; program < 128; ++program) {
        lines += std::to_string(program) + "=p" + std::to_string(program) + "\n";
    }
    const Filled filled = FillFrom(lines);
    // Completeness is measured against the limited count of 128, not against the 200 that the
    // section declares.
    EXPECT_TRUE(filled.complete);
    EXPECT_EQ(filled.bank.count(), 128);
    EXPECT_EQ(filled.bank.GetName(127), "p127");
}

TEST(PatchBankTest, PlacesEntriesByIndexWithinTheFirstCountPositions) {
    // Positions 0..3 are looked at: -1 is skipped, the later of two entries for 1 wins, an empty
    // text becomes " ", and position 4 (0=late) is not read.
    const Filled filled = FillFrom("Total=4\n1=first\n-1=neg\n1=second\n2=\n0=late");
    // Programs 0 and 3 got no name from the four positions, so the bank is incomplete although
    // four entries were looked at.
    EXPECT_FALSE(filled.complete);
    EXPECT_EQ(filled.bank.count(), 4);
    EXPECT_EQ(filled.bank.GetName(0), "---");
    EXPECT_EQ(filled.bank.GetName(1), "second");
    EXPECT_EQ(filled.bank.GetName(2), " ");
    EXPECT_EQ(filled.bank.GetName(3), "---");
}

TEST(PatchBankTest, AMissingSectionGivesUnknownNames) {
    CIniDatabase document;
    CPatchBank bank;
    bank.ParseDefinition("36,02,USER", 2, 0);
    EXPECT_FALSE(bank.FillFromDocument(document));
    EXPECT_EQ(bank.count(), 128);
    EXPECT_EQ(bank.GetName(0), "---");
    EXPECT_EQ(bank.GetName(127), "---");
}

TEST(PatchBankTest, GetsAndSetsNamesOnlyWithinCount) {
    Filled filled = FillFrom("Total=3\n0=a\n1=b\n2=c");
    CPatchBank& bank = filled.bank;
    bank.SetName(3, "x");
    bank.SetName(-1, "x");
    bank.SetName(1, "new");
    EXPECT_EQ(bank.GetName(1), "new");
    // Program 3 is inside the 128 possible programs but outside the count, so the SetName above
    // had no effect on it.
    EXPECT_EQ(bank.GetName(3), "");
    EXPECT_EQ(bank.GetName(127), "");
    EXPECT_EQ(bank.GetName(-1), "");
    EXPECT_EQ(bank.GetName(128), "");
    bank.ResetNames();
    EXPECT_EQ(bank.count(), 128);
    // After a reset the names are empty, not "---", which stands for a name that was looked for
    // and not found.
    EXPECT_EQ(bank.GetName(0), "");
}

}  // namespace
