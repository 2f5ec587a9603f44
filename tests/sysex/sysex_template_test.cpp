/*
 * Checks how a short template and its arguments expand into the hex text of a complete message.
 * The arguments are consumed from left to right as the template is read; the count and the
 * checksum depend on the finished text, so they can only be settled afterwards. Runs of blanks
 * shrink to one, which lets templates and arguments carry blanks of their own. Most cases go
 * through one helper with a fixed identity, and a few call the library directly.
 */
#include "sysex/sysex_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const SysExIdentity kPlg{0x43, "5C", 0};

std::string Expand(std::string_view t, std::vector<SysExArgument> args = {}) {
    return ExpandSysExTemplate(kPlg, t, args);
}

// There is no blank at the end, so the text is 3 * count - 1 characters long and the second digit
// of each byte sits at index 1, 4, 7 and so on.
std::string Zeros(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "00" : " 00";
    }
    return text;
}

// The count 00 0C covers the twelve bytes of the text argument, not the address. The checksum adds
// the bytes from index 4 up to its own place: 12 + 8 + 206 = 226, which is 98 modulo 128, and 128
// - 98 = 30, or 1E.
TEST(SysExTemplate, BulkDumpOfTwelveBytes) {
    EXPECT_EQ(Expand("N 0n M #2 %B3 %s X4",
                     {int32_t{0x000800}, std::string_view("00 00 00 00 00 00 00 24 29 2A 2B 2C")}),
              "F0 43 00 5C 00 0C 00 08 00 00 00 00 00 00 00 00 24 29 2A 2B 2C 1E F7");
}

// The count 1832 splits into 0E 28, and the sum 14 + 40 + 32 = 86 gives 128 - 86 = 42, or 2A.
TEST(SysExTemplate, BulkDumpOfSlotZeroWith1832ZeroBytes) {
    const std::string data = Zeros(1832);
    const std::string text = Expand("N 0n M #2 %B3 %s X4", {int32_t{0x200000}, data});
    EXPECT_EQ(text, "F0 43 00 5C 0E 28 20 00 00 " + data + " 2A F7");
}

TEST(SysExTemplate, ParameterChanges) {
    EXPECT_EQ(Expand("N 1n M %B3 %s", {int32_t{0x200005}, std::string_view("40 ")}),
              "F0 43 10 5C 20 00 05 40 F7");
    EXPECT_EQ(Expand("N 1n M %B3 %s", {int32_t{0x200005}, std::string_view("3D ")}),
              "F0 43 10 5C 20 00 05 3D F7");
}

struct TemplateCase {
    const char* name;
    const char* sysexTemplate;
    std::vector<SysExArgument> arguments;
    const char* expected;
};

class Expansion : public testing::TestWithParam<TemplateCase> {};

TEST_P(Expansion, Expands) {
    EXPECT_EQ(Expand(GetParam().sysexTemplate, GetParam().arguments), GetParam().expected);
}

// When a template has several text arguments, the last one sets the count, as 00 01 for "04"
// shows. A placeholder that arrives inside an argument is filled in like one from the template. A
// checksum over no bytes is 00, not 80. An argument of the wrong kind is still used up, so the
// next selector moves on to the one after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expansion,
    testing::Values(
        TemplateCase{"Empty", "", {}, ""},
        TemplateCase{
            "Unwrapped", "F0 43 1n 5C %n4 F7", {int32_t{0x1234}}, "F0 43 10 5C 01 02 03 04 F7"},
        TemplateCase{"TrailingBlankKept", "%B3", {int32_t{0x200005}}, "20 00 05 "},
        TemplateCase{"PercentPercentTakesNothing", "%%%b2", {int32_t{200}}, "01 48 "},
        TemplateCase{"OtherSelectorTakesNothing", "%q%B1", {int32_t{7}}, "07 "},
        TemplateCase{"PercentAfterNIsLiteral", "N%B3", {}, "F0 43 %B3 F7"},
        TemplateCase{"SecondTextSetsCount",
                     "#2 %s %s",
                     {std::string_view("01 02 03"), std::string_view("04")},
                     "00 01 01 02 03 04"},
        TemplateCase{"CountWithoutText", "#2 X9", {}, "00 00 00 "},
        TemplateCase{"PlaceholderFromArgument", "#1 %s", {std::string_view("(##) 05")}, "02 02 05"},
        TemplateCase{"ChecksumStartBeyondEnd", "N X9", {}, "F0 43 00 F7"},
        TemplateCase{"NextCharAfterNIsLiteral", "NNMx", {}, "F0 43 N5Cx F7"},
        // Malformed templates stop at their end and read nothing beyond it.
        TemplateCase{"TrailingPercent", "01 %", {}, "01 "},
        TemplateCase{"TrailingN", "01 N", {}, "01 "}, TemplateCase{"TrailingX", "01 X", {}, "01 X"},
        TemplateCase{"HashWithoutDigit", "#a", {}, "#a"},
        TemplateCase{"WidthWithoutDigit", "%Bz 7", {int32_t{5}}, "z 7"},
        TemplateCase{"WidthAtEnd", "%B", {int32_t{5}}, ""},
        // Missing arguments or arguments of the other kind give 0 or empty text.
        TemplateCase{"MissingInteger", "%B2 %s", {}, "00 00 "},
        TemplateCase{"WrongKinds", "%s|%b1", {int32_t{9}, std::string_view("x")}, "|00 "},
        TemplateCase{"DeviceNumberIsUpperHex", "n", {}, "0"},
        TemplateCase{
            "BlankRunsCollapse", "   01    02  03 04         05  ", {}, " 01 02 03 04 05 "},
        TemplateCase{
            "BlankRunsFromArguments", "%s", {std::string_view("A           B  C")}, "A B C"}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// A counted argument that shares a token or a placeholder with its neighbours, or that takes the
// message past the token limit: the count and the checksum read the message as a whole.
TEST(SysExTemplate, CountedArgumentReadWithItsNeighbours) {
    struct Case {
        const char* sysexTemplate;
        std::vector<SysExArgument> arguments;
        std::string expected;
    };
    // With the count and the checksum around them, these 65534 bytes make 65536 tokens, one more
    // than 65535.
    std::string manyOnes = Zeros(65534);
    for (std::size_t i = 1; i < manyOnes.size(); i += 3) {
        manyOnes[i] = '1';
    }
    // These templates have no closing F7, yet the sum still leaves out the last two tokens, so the
    // final data byte is not added. In the third row 02 + 01 + 02 = 5 gives 128 - 5 = 123, or 7B.
    // A placeholder inside the summed range counts as 0: the second row adds up to 2 and gives 7E.
    const Case cases[] = {
        {"#1 F%s X0", {std::string_view("1 02 03")}, "03 F1 02 03 0A "},
        {"#1 %s X0", {std::string_view("(XX) 05")}, "02 7E 05 7E "},
        {"#1 %s %s X0", {std::string_view("01"), std::string_view("02 03")}, "02 01 02 03 7B "},
        {"#1 %s X0", {std::string_view(manyOnes)}, "7E " + manyOnes + " 06 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sysexTemplate);
        EXPECT_EQ(Expand(c.sysexTemplate, c.arguments), c.expected);
    }
}

TEST(SysExTemplate, DeviceNumberAndWideManufacturer) {
    const SysExIdentity other{0x7E, "01 02", 11};
    std::vector<SysExArgument> none;
    // Device number 11 becomes the single digit B, which joins the literal 1 to form 1B.
    EXPECT_EQ(ExpandSysExTemplate(other, "N 1n M", none), "F0 7E 1B 01 02 F7");
}

TEST(SysExTemplate, ResultHasNoDoubleBlanks) {
    // Uneven blanks in the argument do not disturb the count, which is still 3. The sum is 168, or
    // 40 modulo 128, and 128 - 40 = 88 is 58 in hex.
    const std::string text =
        Expand("N 0n M #2 %B3 %s X4", {int32_t{0x207F00}, std::string_view("01  02   03")});
    EXPECT_EQ(text, "F0 43 00 5C 00 03 20 7F 00 01 02 03 58 F7");
}

TEST(SysExTemplate, HeaderAndTail) {
    EXPECT_EQ(SysExHeaderText(0x43), "F0 43");
    EXPECT_EQ(SysExHeaderText(5), "F0 05");
    EXPECT_EQ(SysExTailText(), "F7");
}

}  // namespace
