/*
 * Checks a cursor that points at one program of one bank and moves through the banks of a list.
 * The cursor holds its own bank address and a pointer to the list; the bank number links the two,
 * and the list's bank then supplies the count and names. A bank that is not in the list still
 * works, with 128 programs and numbers in place of names. An invalid cursor gives empty texts, and
 * a step takes it to the first bank.
 */
#include "devdb/patch_cursor.h"

#include <gtest/gtest.h>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"
#include "ini_text.h"
#include "temp_folder.h"

namespace {

// Programs are counted from 0 and shown from 1. The letter is program / 16 and the number behind
// it program % 16 + 1: 127 gives 7 and 15, so H16. A mode other than 1 or 2 gives the plain
// number.
TEST(ProgramTextTest, WritesTheThreeForms) {
    const struct {
        int32_t program;
        int mode;
        const char* text;
    } cases[] = {
        {0, 2, "001 (A01)"}, {16, 2, "017 (B01)"}, {127, 2, "128 (H16)"}, {4, 2, "005 (A05)"},
        {0, 1, "A01"},       {15, 1, "A16"},       {127, 1, "H16"},       {0, 0, "001"},
        {99, 0, "100"},      {0, 7, "001"},        {0, -1, "001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramText(c.program, c.mode), c.text) << c.program << " mode " << c.mode;
    }
}

// Bank A (36/0) of three programs "a0", "---", " "; bank B (36/1) of two; bank S (5/5) alone in
// a list of its own.
class PatchCursorTest : public ::testing::Test {
  protected:
    PatchCursorTest() {
        devdb_test::ParseText(database,
                              "[BANKS]\nTotal=2\nSize=2\n0=36,00,A\n1=36,01,B\n"
                              "[SINGLE]\nTotal=1\nSize=2\n0=5,5,S\n"
                              "[A]\nTotal=3\n0=a0\n1=---\n2=\n[B]\nTotal=2\n0=b0\n1=b1\n"
                              "[S]\nTotal=4\n");
        banks.Build(database, folder.path(), "BANKS");
        single.Build(database, folder.path(), "SINGLE");
        // The cursor and its copies point to the fixture's list and do not own it.
        cursor.list = &banks;
    }

    CPatchCursor At(int32_t msb, int32_t lsb, int32_t program) const {
        CPatchCursor placed = cursor;
        // The name "own" differs from the names in the list, so a test can tell whether a text
        // came from the list's bank or from the cursor's address.
        placed.bank = CBankAddress(msb, lsb, "own");
        placed.program = program;
        return placed;
    }

    CIniDatabase database;
    testing_support::TempFolder folder;
    CPatchBankList banks;
    CPatchBankList single;
    CPatchCursor cursor;
};

TEST_F(PatchCursorTest, ResetGoesToTheFirstBank) {
    EXPECT_FALSE(cursor.IsValid());
    cursor.Reset();
    EXPECT_TRUE(cursor.IsValid());
    EXPECT_EQ(cursor.bank.BankNumber(), 9216);
    EXPECT_EQ(cursor.bank.listName, "A");
    EXPECT_EQ(cursor.program, 0);

    CPatchCursor alone = At(1, 2, 9);
    // Without a list there is no first bank to go to, so Reset keeps the address and just sets the
    // program to 0.
    alone.list = nullptr;
    alone.Reset();
    EXPECT_EQ(alone.bank.BankNumber(), 258);
    EXPECT_EQ(alone.program, 0);
}

TEST_F(PatchCursorTest, StepsThroughEveryProgramAndWraps) {
    cursor.Reset();
    std::vector<std::string> visited;
    // A has three programs and B two, so the sixth label must be the first one again.
    for (int step = 0; step < 6; ++step) {
        visited.push_back(cursor.Label(false, false, 0));
        cursor.Step();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"036/000:001", "036/000:002", "036/000:003",
                                                 "036/001:001", "036/001:002", "036/000:001"}));
}

TEST_F(PatchCursorTest, ABankOutsideTheListCountsTo128AndStays) {
    CPatchCursor outside = At(1, 2, 126);
    EXPECT_EQ(outside.CurrentBank(), nullptr);
    EXPECT_EQ(outside.CurrentCount(), 128);
    // The cursor's own list name is not used when the list does not know the bank; the text falls
    // back to the numbers.
    EXPECT_EQ(outside.BankText(true), "001/002");
    outside.Step();
    EXPECT_EQ(outside.program, 127);
    outside.Step();
    EXPECT_EQ(outside.program, 0);
    EXPECT_EQ(outside.bank.BankNumber(), 258);
}

TEST_F(PatchCursorTest, InvalidCursorsGiveNoTextAndResetOnStep) {
    // One program past each end of 0 to 127, and a bank without a valid msb. NextBankNumber leaves
    // the number alone for these, while Step acts like Reset.
    for (const CPatchCursor& invalid : {At(36, 0, 128), At(36, 0, -1), At(-1, 0, 0)}) {
        EXPECT_FALSE(invalid.IsValid());
        EXPECT_EQ(invalid.Label(true, true, 2), "");
        EXPECT_EQ(invalid.PatchName(true, 2), "");
        EXPECT_EQ(invalid.NextBankNumber(), invalid.bank.BankNumber());
        CPatchCursor stepped = invalid;
        stepped.Step();
        EXPECT_EQ(stepped.bank.BankNumber(), 9216);
        EXPECT_EQ(stepped.program, 0);
    }
}

TEST_F(PatchCursorTest, NamesFallBackToTheNumber) {
    EXPECT_EQ(At(36, 0, 0).PatchName(true, 2), "a0");
    EXPECT_EQ(At(36, 0, 0).PatchName(false, 2), "001 (A01)");
    EXPECT_EQ(At(36, 0, 1).PatchName(true, 2), "002 (A02)");  // "---"
    EXPECT_EQ(At(36, 0, 2).PatchName(true, 2), " ");
    EXPECT_EQ(At(36, 0, 3).PatchName(true, 1), "A04");  // beyond the bank's count: no name
    EXPECT_EQ(At(36, 1, 1).Label(true, true, 2), "B:b1");
    EXPECT_EQ(At(36, 1, 1).Label(true, false, 2), "B:002 (A02)");
    EXPECT_EQ(At(36, 1, 1).Label(false, true, 2), "036/001:b1");
}

TEST_F(PatchCursorTest, Bank127Of127HasNoBankText) {
    const CPatchCursor last = At(127, 127, 4);
    EXPECT_EQ(last.BankText(true), "");
    EXPECT_EQ(last.BankText(false), "");
    // With no bank text the colon is left out too, and only the program part remains.
    EXPECT_EQ(last.Label(true, true, 2), "005 (A05)");
}

TEST_F(PatchCursorTest, NextBankClampsTheProgramToTheNewBank) {
    CPatchCursor onA = At(36, 0, 2);
    EXPECT_EQ(onA.NextBankNumber(), 9217);
    onA.NextBank();
    EXPECT_EQ(onA.bank.BankNumber(), 9217);
    // NextBank changes the numbers but not the stored name. Program 2 does not exist in B, which
    // has two programs, so the cursor lands on its last one, 1.
    EXPECT_EQ(onA.bank.listName, "own");
    EXPECT_EQ(onA.program, 1);

    CPatchCursor onSingle = At(5, 5, 9);
    onSingle.list = &single;
    EXPECT_EQ(onSingle.NextBankNumber(), 5 * 256 + 5);
    onSingle.NextBank();
    EXPECT_EQ(onSingle.bank.BankNumber(), 5 * 256 + 5);
    // The next bank of a list of one is the same bank, yet the program is still limited: S has
    // four programs, so 9 becomes 3.
    EXPECT_EQ(onSingle.program, 3);
}

}  // namespace
