#include "convert/output_name.h"

#include <gtest/gtest.h>

namespace {

TEST(DeriveOutputPath, ReplacesTheLastThreeCharacters) {
    EXPECT_EQ(DeriveOutputPath("banks/bank.w2b"), "banks/bank.ans");
    EXPECT_EQ(DeriveOutputPath("BANK.W2B"), "BANK.ans");
    EXPECT_EQ(DeriveOutputPath("voices.bulk"), "voices.bans");
    EXPECT_EQ(DeriveOutputPath("abc"), "ans");
}

TEST(DeriveOutputPath, AppendsTheExtensionToAPathTooShortToReplace) {
    EXPECT_EQ(DeriveOutputPath("ab"), "ab.ans");
    EXPECT_EQ(DeriveOutputPath(""), ".ans");
}

}  // namespace
