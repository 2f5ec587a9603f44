/*
 * Fixes by tables of paths how output names are derived, with one rule for the command line and
 * another for the dialog, and how folders and file names are split and joined. Both rules look for
 * a dot only after the last separator, so a dot in a folder name does not start an extension.
 */
#include "convert/output_name.h"

#include <gtest/gtest.h>

#include "platform/files.h"

namespace {

TEST(OutputName, TheCommandLineReplacesTheExtensionOrAppendsOne) {
    // Only the last dot counts, so a.b.w2b gives a.b.ans, and a dot that begins the name starts no
    // extension.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bank.w2b", "bank.ans"},
        {"x.W2B", "x.ans"},
        {"bank.bulk", "bank.ans"},
        {"bank", "bank.ans"},
        {"sub/ab", "sub/ab.ans"},
        {"sub/x", "sub/x.ans"},
        {"sub.d/bank", "sub.d/bank.ans"},
        {".hidden", ".hidden.ans"},
        {"sub/.w2b", "sub/.w2b.ans"},
        {"a.b.w2b", "a.b.ans"},
        {"bank.", "bank.ans"},
        {"", ".ans"},
        {"/abs/k.w2b", "/abs/k.ans"},
    };
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(DeriveOutputPath(input), output) << input;
    }
}

TEST(OutputName, TheDialogReplacesTheLastThreeLettersOnlyWithinTheExtension) {
    // voices.bulk loses only ulk and keeps the b, which gives voices.bans. With fewer than three
    // letters after the dot, as in a.mi, the cut stops at the dot; without a dot nothing is cut.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"banks/bank.w2b", "banks/bank.ans"},
        {"BANK.W2B", "BANK.ans"},
        {"voices.bulk", "voices.bans"},
        {"sub/ab", "sub/ab.ans"},
        {"sub/x", "sub/x.ans"},
        {"a.mi", "a.ans"},
        {"abc", "abc.ans"},
        {"sub.dir/bank", "sub.dir/bank.ans"},
        {"", ".ans"},
    };
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(DeriveDialogOutputPath(input), output) << input;
    }
}

TEST(OutputName, FileNamesAndFolders) {
    EXPECT_EQ(FileNameOf("a/b/c.w2b"), "c.w2b");
    EXPECT_EQ(FileNameOf("c.w2b"), "c.w2b");
    EXPECT_EQ(FileNameOf("a/"), "");
    EXPECT_EQ(PathInFolder("out", "c.ans"),
              std::string("out") + platform::kPathSeparator + "c.ans");
    // A separator that is already there is not doubled, which also keeps the root folder right.
    EXPECT_EQ(PathInFolder("out/", "c.ans"), "out/c.ans");
    EXPECT_EQ(PathInFolder("/", "c.ans"), "/c.ans");
}

// Windows takes a backslash as well as '/' between folders, in the names derived from a path too.
TEST(OutputName, BackslashesSeparateFoldersOnWindows) {
#ifndef _WIN32
    GTEST_SKIP() << "a backslash is part of a file name elsewhere";
#else
    // The only dot is in the folder name: a rule that overlooked the backslash would cut there and
    // return sub.ans.
    EXPECT_EQ(DeriveOutputPath("sub.d\\bank"), "sub.d\\bank.ans");
    EXPECT_EQ(DeriveOutputPath("C:\\banks\\k.w2b"), "C:\\banks\\k.ans");
    EXPECT_EQ(DeriveOutputPath("sub\\.w2b"), "sub\\.w2b.ans");
    EXPECT_EQ(DeriveDialogOutputPath("a.b\\bank.w2b"), "a.b\\bank.ans");
    EXPECT_EQ(FileNameOf("a\\b/c.w2b"), "c.w2b");
    EXPECT_EQ(PathInFolder("out\\", "c.ans"), "out\\c.ans");
#endif
}

}  // namespace
