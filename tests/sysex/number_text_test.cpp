/*
 * Pins down the exact text two number renderers give, one in whole bytes and one in seven-bit or
 * four-bit groups, and how a parameter object feeds them. The plain functions come first, then a
 * table drives ValueText with a new parameter object per row, and a last case covers address
 * building. Rendered bytes are two upper-case digits plus a blank, so non-empty results end in a
 * blank.
 */
#include "sysex/number_text.h"

#include <gtest/gtest.h>

#include "sysex/parameter_info.h"

namespace {

TEST(NumberText, Renderings) {
    EXPECT_EQ(HexBytesText(0x200000, 3), "20 00 00 ");
    EXPECT_EQ(HexBytesText(0x800, 3), "00 08 00 ");
    // 1832 is 14 * 128 + 40, hence 0E 28 in seven-bit groups.
    EXPECT_EQ(HexGroupsText(1832, 2, 0), "0E 28 ");
    EXPECT_EQ(HexGroupsText(0x1234, 4, 1), "01 02 03 04 ");
    EXPECT_EQ(HexGroupsText(200, 1, 0), "48 ");
    EXPECT_EQ(HexGroupsText(-1, 2, 0), "7F 7F ");
    EXPECT_EQ(HexBytesText(-2, 2), "FF FE ");
}

TEST(NumberText, CountOfZeroOrLessIsEmpty) {
    EXPECT_EQ(HexBytesText(5, 0), "");
    EXPECT_EQ(HexBytesText(5, -3), "");
    EXPECT_EQ(HexGroupsText(5, 0, 0), "");
    EXPECT_EQ(HexGroupsText(5, -1, 1), "");
}

TEST(NumberText, WidthsBeyondThirtyTwoBitsRepeatTheSign) {
    EXPECT_EQ(HexBytesText(0x01020304, 6), "00 00 01 02 03 04 ");
    EXPECT_EQ(HexBytesText(-1, 5), "FF FF FF FF FF ");
    EXPECT_EQ(HexGroupsText(-1, 6, 0), "7F 7F 7F 7F 7F 7F ");
    EXPECT_EQ(HexGroupsText(1, 9, 1), "00 00 00 00 00 00 00 00 01 ");
}

struct ValueCase {
    int32_t nibbles;
    int32_t isSigned;
    int32_t groups;
    int32_t value;
    const char* text;
};

class ValueText : public testing::TestWithParam<ValueCase> {};

// One seven-bit group adds 64, so -3 becomes 61, or 3D; two groups add 8192, so -1 becomes 8191,
// or 3F 7F. With nibbles set the bias is 8 for one group and 128 for two.
TEST_P(ValueText, BiasesSignedValuesByHalfTheirRange) {
    const ValueCase& c = GetParam();
    CParameterInfo param;
    param.nibbles = c.nibbles;
    param.isSigned = c.isSigned;
    param.groups = c.groups;
    EXPECT_EQ(param.ValueText(c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueText,
    testing::Values(ValueCase{0, 1, 1, -3, "3D "}, ValueCase{0, 1, 1, -64, "00 "},
                    ValueCase{0, 1, 1, 0, "40 "}, ValueCase{0, 1, 1, 63, "7F "},
                    ValueCase{0, 1, 2, -1, "3F 7F "}, ValueCase{1, 1, 1, -8, "00 "},
                    ValueCase{1, 1, 2, 0, "08 00 "}, ValueCase{0, 0, 1, 64, "40 "},
                    ValueCase{0, 1, 0, 5, ""}, ValueCase{0, 1, -2, 5, ""},
                    ValueCase{0, 1, 9, 0, "00 00 00 00 00 00 00 00 00 "}));

TEST(ParameterInfo, AddressUsesTheReferredBaseWhenSet) {
    CParameterInfo param;
    param.baseAddress = 0x200000;
    param.offset = 5;
    EXPECT_EQ(param.MessageAddress(), 0x200005);
    const int32_t other = 0x300000;
    // The referred base replaces baseAddress instead of adding to it. Only a pointer is stored
    // here, so other has to outlive the call below.
    param.baseAddressRef = &other;
    EXPECT_EQ(param.MessageAddress(), 0x300005);
}

}  // namespace
