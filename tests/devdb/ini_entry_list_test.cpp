/*
 * Checks that the entry list owns copies of the texts it is given and keeps them in order through
 * growth, reserving, clearing and moves. Contents turns a list into "index=text" strings, so
 * index, text and order are compared at once. The move tests go on appending to both lists,
 * because two lists writing into the same block would damage each other's texts.
 */
#include "devdb/ini_entry_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// "index=text" for each entry, in list order.
std::vector<std::string> Contents(const CIniEntryList& list) {
    std::vector<std::string> contents;
    for (const IniEntry& entry : list) {
        contents.push_back(std::to_string(entry.index) + "=" + std::string(entry.text));
    }
    return contents;
}

TEST(IniEntryListTest, KeepsCopiesOfTextsOfEveryLengthInOrder) {
    // Short lengths and lengths around the 4096-byte blocks, enough of them to fill several
    // blocks, each from a source that is overwritten once appended.
    const std::size_t lengths[] = {0, 1, 15, 16, 17, 31, 32, 33, 100, 4095, 4096, 4097, 9000};
    CIniEntryList list;
    std::vector<std::string> expected;
    int32_t index = 0;
    for (int round = 0; round < 3; ++round) {
        for (const std::size_t length : lengths) {
            // The 40 extra characters mean that no NUL follows the text, so its end can be known
            // only from the length of the view.
            std::string source(length + 40, '#');
            for (std::size_t i = 0; i < length; ++i) {
                // Neighbouring entries start one letter apart, b for entry 1 and c for entry 2, so
                // a text stored at the wrong place is noticed.
                source[i] = static_cast<char>('a' + (index + i) % 26);
            }
            const std::string text = source.substr(0, length);
            list.Append({std::string_view(source).substr(0, length), index});
            // Same size, so the buffer is overwritten where it stands; an entry still pointing
            // into it would now read as exclamation marks.
            source.assign(source.size(), '!');
            expected.push_back(std::to_string(index) + "=" + text);
            ++index;
        }
    }
    EXPECT_EQ(Contents(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    ASSERT_NE(list.At(expected.size() - 1), nullptr);
    // One past the last position gives null, so callers can test the pointer instead of the size.
    EXPECT_EQ(list.At(expected.size()), nullptr);
}

TEST(IniEntryListTest, ReservingAndGrowingKeepTheEntries) {
    CIniEntryList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.Append({"first", -1});
    list.Reserve(2);
    // Reserving no room must not drop the entry already there, and the 100 appends that follow go
    // well past the small reserve.
    list.Reserve(0);
    std::vector<std::string> expected = {"-1=first"};
    for (int32_t i = 0; i < 100; ++i) {
        // The text is a temporary that dies at the end of the statement, so the list must have
        // copied it by then.
        list.Append({"t" + std::to_string(i), i});
        expected.push_back(std::to_string(i) + "=t" + std::to_string(i));
    }
    EXPECT_EQ(Contents(list), expected);
    list.Clear();
    EXPECT_TRUE(list.empty());
    list.Append({"again", 7});
    EXPECT_EQ(Contents(list), std::vector<std::string>{"7=again"});
}

TEST(IniEntryListTest, AMoveKeepsTheTextsAndLeavesTheSourceEmptyAndUsable) {
    CIniEntryList source;
    source.Append({"a", 0});
    source.Append({"b", 1});
    // Compared after the move to prove that the stored text itself changes hands, so views taken
    // earlier stay valid.
    const char* const storedA = source.At(0)->text.data();

    CIniEntryList moved(std::move(source));
    EXPECT_EQ(moved.At(0)->text.data(), storedA);
    EXPECT_TRUE(source.empty());
    // The source must not write into the room of the blocks it gave away.
    source.Append({"c", 2});
    moved.Append({"d", 3});
    EXPECT_EQ(Contents(source), std::vector<std::string>{"2=c"});
    EXPECT_EQ(Contents(moved), (std::vector<std::string>{"0=a", "1=b", "3=d"}));

    CIniEntryList assigned;
    assigned.Append({"old", 9});
    // The target already has an entry, which must go and not be mixed with the incoming ones.
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    moved.Append({"e", 4});
    assigned.Append({"f", 5});
    EXPECT_EQ(Contents(moved), std::vector<std::string>{"4=e"});
    EXPECT_EQ(Contents(assigned), (std::vector<std::string>{"0=a", "1=b", "3=d", "5=f"}));
}

}  // namespace
