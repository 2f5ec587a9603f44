/*
 * Pins the text form of a section, which ToText returns and WriteToFile appends to a file. A blank
 * line and the bracketed name come first, then Total, Hex, Size and Name, then the entries up to
 * the total.
 */
#include "devdb/ini_section.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// Entries at list positions 0 and 1 with stored indices 7 and 3, and a third beyond the total.
CIniSection Sample() {
    // Percent signs in the name, display name and entries would be altered or misread if a text
    // were ever used as a format string.
    CIniSection section;
    section.ownName = "Odd %s [name]";
    section.total = 2;
    section.size = 2;
    section.hex = 1;
    section.displayName = "Shown %d";
    section.entries.Append({"100% %d %s %n", 7});
    section.entries.Append({" x", 3});
    section.entries.Append({"beyond", 2});
    return section;
}

constexpr char kSampleText[] =
    "\r\n[Odd %s [name]]\r\nTotal=2\r\nHex=1\r\nSize=2\r\nName=Shown %d\r\n"
    "0=100% %d %s %n\r\n1= x\r\n";

TEST(IniSectionTest, WritesPositionsAndTextsAsTheyStand) {
    // The entries stored as 7 and 3 are written as 0 and 1, so saving renumbers them by position.
    EXPECT_EQ(Sample().ToText(), kSampleText);
}

TEST(IniSectionTest, WritesOnlyTheEntriesThatExist) {
    CIniSection section;
    section.ownName = "S";
    section.total = 5;
    section.entries.Append({"a", 0});
    // Total is still written as 5 with one entry present: the smaller of total and entry count
    // limits the lines, not the header.
    EXPECT_EQ(section.ToText(), "\r\n[S]\r\nTotal=5\r\nHex=0\r\nSize=1\r\nName=\r\n0=a\r\n");
}

TEST(IniSectionTest, WriteToFileAppends) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("out.ini");
    testing_support::WriteText(path, "head");
    ASSERT_TRUE(Sample().WriteToFile(path));
    ASSERT_TRUE(Sample().WriteToFile(path));
    // The section brings its own leading CR LF, so it starts on a new line even after "head",
    // which has no line end.
    const std::string expected = std::string("head") + kSampleText + kSampleText;
    EXPECT_EQ(testing_support::ReadAll(path),
              std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(IniSectionTest, WriteToFileFailsWhereNoFileCanBeOpened) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(Sample().WriteToFile(""));
    // The folder "missing" does not exist and is not created for the write.
    EXPECT_FALSE(Sample().WriteToFile(folder.File("missing/out.ini")));
    EXPECT_FALSE(Sample().WriteToFile(folder.path()));
}

}  // namespace
