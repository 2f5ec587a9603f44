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

TEST(TemplateText, ReplaceAllReplacesEveryOccurrence) {
    EXPECT_EQ(template_text::ReplaceAll("(XX) 01 (XX)(XX)", "(XX)", "7F"), "7F 01 7F7F");
    EXPECT_EQ(template_text::ReplaceAll("01 02", "(XX)", "7F"), "01 02");
    EXPECT_EQ(template_text::ReplaceAll("", "(XX)", "7F"), "");
}

}  // namespace
