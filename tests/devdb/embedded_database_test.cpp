/*
 * Loads the built-in INI resource 150 and pins what the rest of the program reads from it: section
 * order, header values and chosen rows. Patch bank lists are then built from the same database,
 * saved to and restored from a cache file, and walked with a cursor. The fixture gives each test a
 * newly loaded database and its own folder object, so a cache file saved by one test is not meant
 * to reach another.
 */
#include <gtest/gtest.h>

#include <set>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"
#include "devdb/patch_cursor.h"
#include "platform/resources.h"
#include "temp_folder.h"

namespace {

constexpr int kDatabaseId = 150;

// The total is also the expected number of entries, and the order of the rows matters to the test
// of the file order.
struct SectionRow {
    const char* name;
    int32_t total;
    int32_t size;
    int32_t hex;
};

// Every section in file order with the header keys the database declares.
const SectionRow kSections[] = {
    {"CATEGORIES", 17, 1, 0},
    {"BankNo", 128, 1, 0},
    {"ProgramNo", 128, 1, 0},
    {"PERFORMANCES", 0, 2, 0},
    {"VOICES", 3, 2, 0},
    {"PRE1", 128, 1, 0},
    {"PRE2", 128, 1, 0},
    {"LFOWAVE", 5, 1, 1},
    {"FILTERS", 12, 1, 1},
    {"DRY_WET", 128, 1, 0},
    {"FREQ", 128, 1, 0},
    {"SampFreq", 128, 1, 0},
    {"RING_MOD_COURSE", 128, 1, 0},
    {"disp_lfo", 128, 1, 0},
    {"CompAttack", 20, 1, 0},
    {"CompRelease", 16, 1, 0},
    {"CompRatio", 8, 1, 0},
    {"CompGain", 19, 1, 0},
    {"DynAttack", 20, 1, 0},
    {"DynRelease", 16, 1, 0},
    {"VFlangerDelay", 128, 1, 0},
    {"VintageFlangerSpeed", 128, 1, 0},
    {"VintagePhaserSpeed", 128, 1, 0},
    {"VintagePhaserStage", 6, 1, 1},
    {"VintageWahSpeed", 128, 1, 0},
    {"WahRelease", 128, 1, 0},
    {"tb_srvt_h", 128, 1, 0},
    {"tb_dly200", 128, 1, 0},
    {"tb_srvt_r", 128, 1, 0},
    {"tb_srvt_p", 128, 1, 0},
    {"tb_rvt", 70, 1, 0},
    {"ER", 4, 1, 1},
    {"LowHigh", 2, 1, 1},
    {"disp_len", 128, 1, 0},
    {"disp_tempo", 128, 1, 0},
    {"tb_room", 128, 1, 0},
    {"tb_dly400", 128, 1, 0},
    {"tb_dly50", 128, 1, 0},
    {"tb_dly740", 128, 1, 0},
    {"tb_dly1480", 128, 1, 0},
    {"ModPhase", 128, 1, 0},
    {"PAN", 128, 1, 0},
    {"PAN_DIR", 4, 1, 1},
    {"Channels", 16, 1, 0},
    {"NOTES", 128, 1, 0},
    {"Detune", 256, 2, 1},
    {"OUTPUT", 3, 1, 1},
    {"CHANNELS", 17, 1, 0},
    {"EQFrequency", 256, 2, 1},
    {"ARPType", 2044, 2, 1},
    {"INSERT_CONNECT1", 2, 1, 1},
    {"INSERT_CONNECT2", 2, 1, 1},
    {"CONTROLLERS", 120, 1, 0},
    {"FOOT_SWITCH", 96, 1, 0},
    {"AB_DEST", 10, 1, 1},
    {"CTRL_SRC", 100, 1, 0},
    {"CTRL_DEST", 32, 1, 1},
    {"WaveList", 1860, 2, 1},
    {"WaveList2", 1860, 2, 1},
};

class EmbeddedDatabaseTest : public ::testing::Test {
  protected:
    EmbeddedDatabaseTest() { database.LoadFromResource(kDatabaseId); }

    std::string Entry(const char* section, std::size_t position) const {
        const CIniSection* found = database.FindSection(section);
        const IniEntry* entry = found != nullptr ? found->entries.At(position) : nullptr;
        return entry != nullptr ? std::string(entry->text) : std::string("<none>");
    }

    CIniDatabase database;
    testing_support::TempFolder folder;
};

TEST_F(EmbeddedDatabaseTest, HoldsTheSectionsInFileOrder) {
    // The order is read from the raw resource text, because the database keeps its sections sorted
    // by name and no longer knows where they stood.
    const platform::Resource* resource = platform::FindResource("INI", kDatabaseId);
    ASSERT_NE(resource, nullptr);
    const std::string_view text(reinterpret_cast<const char*>(resource->bytes), resource->size);
    std::vector<std::string> headers;
    // After the first header a bracket counts only right behind a line feed, so a [ inside an
    // entry's text is not taken for a header.
    for (std::size_t at = text.find('['); at != std::string_view::npos;
         at = text.find("\n[", at + 1)) {
        // The first hit is the bracket itself, later hits are the line feed before it; start is
        // the bracket in both cases.
        const std::size_t start = text[at] == '[' ? at : at + 1;
        // With [ at 10 and ] at 15 the name starts at 11 and has 15 - 10 - 1 = 4 characters, as in
        // PRE1.
        headers.emplace_back(text.substr(start + 1, text.find(']', start) - start - 1));
    }
    std::vector<std::string> expected;
    for (const SectionRow& row : kSections) {
        expected.emplace_back(row.name);
    }
    EXPECT_EQ(headers, expected);
}

TEST_F(EmbeddedDatabaseTest, DeclaresTotalsSizesAndHexFlags) {
    // The loop below finds missing sections but not surplus ones, which the count does. Channels
    // and CHANNELS both count, since names differ by case.
    EXPECT_EQ(database.sections().size(), 59u);
    for (const SectionRow& row : kSections) {
        const CIniSection* section = database.FindSection(row.name);
        ASSERT_NE(section, nullptr) << row.name;
        EXPECT_EQ(section->ownName, row.name);
        EXPECT_EQ(section->total, row.total) << row.name;
        EXPECT_EQ(section->size, row.size) << row.name;
        EXPECT_EQ(section->hex, row.hex) << row.name;
        // An ASSERT, because the walk over the positions proves nothing about an entry list that
        // is too short.
        ASSERT_EQ(section->entries.size(), static_cast<std::size_t>(row.total)) << row.name;
        for (std::size_t position = 0; position < section->entries.size(); ++position) {
            // Index equal to position means no gaps, duplicates or reordering, so a position can
            // stand in for an index in these sections.
            ASSERT_EQ(section->entries.At(position)->index, static_cast<int32_t>(position))
                << row.name;
        }
    }
}

TEST_F(EmbeddedDatabaseTest, HoldsTheKnownRows) {
    // Mostly the first and last rows of a section, where a shifted or cut table shows first.
    // Detune can be checked by hand: row 123 is 7B in hex, and (123 - 128) / 10 = -0.5.
    const struct {
        const char* section;
        std::size_t position;
        const char* text;
    } rows[] = {
        {"CATEGORIES", 0, "--"},
        {"CATEGORIES", 16, "Co"},
        {"BankNo", 0, "000"},
        {"BankNo", 127, "127"},
        {"ProgramNo", 0, "001"},
        {"ProgramNo", 127, "128"},
        {"VOICES", 0, "36,00,PRE1"},
        {"VOICES", 2, "36,02,USER"},
        {"PRE1", 0, "Co:Killer"},
        {"PRE1", 1, "Ba:Cream"},
        {"LFOWAVE", 4, "11,S/H"},
        {"Detune", 0, "00,00,-12.8"},
        {"Detune", 123, "00,7B,-0.5"},
        {"Detune", 128, "00,80,0.0"},
        {"Detune", 255, "00,FF,12.7"},
        {"EQFrequency", 0, "00,00,0.014"},
        {"EQFrequency", 255, "00,FF,14.0k"},
        {"ARPType", 0, "0000,Seq:UpOct1"},
        {"ARPType", 2043, "3FFF,none"},
        {"WaveList", 0, "0000,0000:-- SinTest"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Entry(row.section, row.position), row.text) << row.section << " " << row.position;
    }
}

TEST_F(EmbeddedDatabaseTest, BuildsThreeVoiceBanksAndNoPerformanceBank) {
    CPatchBankList voices;
    CPatchBankList performances;
    // A row such as "36,00,PRE1" gives a bank its msb, its lsb and the name of the section with
    // its voice names. PERFORMANCES has a total of 0 and so yields no bank.
    voices.Build(database, folder.path(), "VOICES");
    performances.Build(database, folder.path(), "PERFORMANCES");
    EXPECT_EQ(performances.count(), 0);
    ASSERT_EQ(voices.count(), 3);
    const char* kListNames[] = {"PRE1", "PRE2", "USER"};
    for (int32_t position = 0; position < 3; ++position) {
        EXPECT_EQ(voices.At(position)->msb, 36);
        EXPECT_EQ(voices.At(position)->lsb, position);
        EXPECT_EQ(voices.At(position)->listName, kListNames[position]);
        // The bank number is msb * 256 + lsb: 36 * 256 = 9216 for the first bank, and 9217 is
        // found at position 1.
        EXPECT_EQ(voices.At(position)->BankNumber(), 9216 + position);
        EXPECT_EQ(voices.At(position)->count(), 128);
    }
    EXPECT_EQ(voices.At(0)->GetName(0), "Co:Killer");
    // The database has no USER section and the folder holds no cache file yet, so the names are
    // the placeholder.
    EXPECT_EQ(voices.At(2)->GetName(0), "---");
    EXPECT_EQ(voices.At(2)->GetName(127), "---");
    EXPECT_EQ(voices.TotalNames(), 384);
    EXPECT_EQ(voices.FindByNumber(9217), 1);
}

TEST_F(EmbeddedDatabaseTest, TheUserBankComesBackFromItsCacheFile) {
    CPatchBankList voices;
    voices.Build(database, folder.path(), "VOICES");
    CPatchBank& user = *voices.At(2);
    user.SetName(0, "First");
    // The percent sign shows that a name is written as plain text and not used as a format string.
    user.SetName(127, "Last %s");
    ASSERT_TRUE(user.SaveCache(folder.path()));

    // The file is named after the bank in hex: msb 36 is 24 and lsb 2 is 02.
    const std::vector<uint8_t> bytes = testing_support::ReadAll(folder.File("2402.ini"));
    const std::string text(bytes.begin(), bytes.end());
    // Total must stand before the entries, because the parser drops an entry whose index is not
    // below the total read so far.
    const std::string head = "\r\n[USER]\r\nTotal=128\r\nHex=0\r\nSize=1\r\nName=\r\n0=First\r\n";
    const std::string tail = "\r\n126=---\r\n127=Last %s\r\n";
    // Keeps the subtraction for the tail from wrapping below zero, and keeps head and tail from
    // overlapping.
    ASSERT_GT(text.size(), head.size() + tail.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // Same folder as the save. The names can come from nowhere else, as the database itself has
    // none for USER.
    voices.Rebuild(database, folder.path(), "VOICES");
    EXPECT_EQ(voices.At(2)->GetName(0), "First");
    EXPECT_EQ(voices.At(2)->GetName(1), "---");
    EXPECT_EQ(voices.At(2)->GetName(127), "Last %s");
}

TEST_F(EmbeddedDatabaseTest, A384StepWalkVisitsEveryVoiceOnce) {
    CPatchBankList voices;
    voices.Build(database, folder.path(), "VOICES");
    CPatchCursor cursor;
    cursor.list = &voices;
    // The list must be set first: the label below shows that Reset has picked the first bank,
    // which it takes from the list.
    cursor.Reset();
    // Programs count from 0 but are shown from 1, followed by a letter for the group of 16 and the
    // place in it.
    EXPECT_EQ(cursor.Label(true, false, 2), "PRE1:001 (A01)");
    // A set drops repeats, so 384 members after 384 steps mean that no voice came up twice.
    std::set<std::pair<int32_t, int32_t>> visited;
    for (int step = 0; step < 384; ++step) {
        ASSERT_TRUE(cursor.IsValid());
        visited.emplace(cursor.bank.BankNumber(), cursor.program);
        cursor.Step();
    }
    EXPECT_EQ(visited.size(), 384u);
    // The last step wraps from the end of the third bank to the start of the first.
    EXPECT_EQ(cursor.bank.msb, 36);
    EXPECT_EQ(cursor.bank.lsb, 0);
    EXPECT_EQ(cursor.program, 0);
}

TEST_F(EmbeddedDatabaseTest, TheLastUserVoiceStepsToTheFirstBank) {
    CPatchBankList voices;
    voices.Build(database, folder.path(), "VOICES");
    CPatchCursor cursor;
    cursor.list = &voices;
    cursor.bank = CBankAddress(36, 2, "USER");
    cursor.program = 127;
    // Program 127 is shown as 128; 127 / 16 = 7 gives H, and the remainder 15 gives place 16.
    EXPECT_EQ(cursor.Label(true, false, 2), "USER:128 (H16)");
    cursor.Step();
    EXPECT_EQ(cursor.bank.BankNumber(), 9216);
    EXPECT_EQ(cursor.program, 0);
}

}  // namespace
