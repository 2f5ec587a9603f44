#include "sysex/template_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rule, one character at a time: a blank right after a blank is dropped.
std::string CollapsedByRule(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (!(c == ' ' && !result.empty() && result.back() == ' ')) {
            result.push_back(c);
        }
    }
    return result;
}

// Runs of one to three blanks at every position of texts of many lengths, so that runs meet the
// edges of every block the scan tests at once, and two runs far apart in one text.
TEST(TemplateText, CollapseBlanksAtEveryPosition) {
    for (std::size_t length = 0; length <= 100; ++length) {
        for (std::size_t run = 1; run <= 3; ++run) {
            for (std::size_t at = 0; at + run <= length; ++at) {
                std::string text(length, 'A');
                for (std::size_t i = 0; i < length; i += 3) {
                    text[i] = ' ';  // single blanks, as between tokens
                }
                text.replace(at, run, std::string(run, ' '));
                if (length > 70) {
                    text[length - 1] = text[length - 2] = ' ';
                }
                std::string collapsed = text;
                template_text::CollapseBlanks(collapsed);
                ASSERT_EQ(collapsed, CollapsedByRule(text)) << length << " " << run << " " << at;
            }
        }
    }
}

std::string Replaced(std::string text, std::string_view placeholder, std::string_view replacement) {
    template_text::ReplaceAll(text, placeholder, replacement);
    return text;
}

// Shorter, equal and longer replacements, at the edges, side by side and not at all.
TEST(TemplateText, ReplaceAllReplacesEveryOccurrence) {
    EXPECT_EQ(Replaced("(XX) 01 (XX)(XX)", "(XX)", "7F"), "7F 01 7F7F");
    EXPECT_EQ(Replaced("(XX) 01 (XX)(XX)", "(XX)", ""), " 01 ");
    EXPECT_EQ(Replaced("(XX) 01 (XX)(XX)", "(XX)", "0000"), "0000 01 00000000");
    EXPECT_EQ(Replaced("(##) 01 (##)(##)", "(##)", "00 0C "), "00 0C  01 00 0C 00 0C ");
    EXPECT_EQ(Replaced("a(##)b", "(##)", "00 00 00 "), "a00 00 00 b");
    EXPECT_EQ(Replaced("01 02", "(XX)", "7F"), "01 02");
    EXPECT_EQ(Replaced("", "(XX)", "7F"), "");
}

// What a replacement brings in is not searched again.
TEST(TemplateText, ReplaceAllLeavesWhatItFormsAlone) {
    EXPECT_EQ(Replaced("((##)##)", "(##)", ""), "(##)");
    EXPECT_EQ(Replaced("(X(##)X)", "(##)", ""), "(XX)");
}

TEST(TemplateText, ReplaceAtTakesTheGivenPositions) {
    std::string text = "0000 01 0000";
    const std::size_t at[] = {0, 8};
    template_text::ReplaceAt(text, at, 4, "7E ");
    EXPECT_EQ(text, "7E  01 7E ");
}

}  // namespace
