/*
 * Feeds hex text to messages and checks the fields derived from the bytes: kind, address, payload
 * and checksum start. A table runs each byte layout through a message and through a view built
 * over it, and both have to agree. The remaining cases refill one message with shorter bytes and
 * search a list whose records share addresses.
 */
#include "sysex/sysex_message.h"

#include <gtest/gtest.h>

#include "sysex/sysex_message_list.h"
#include "sysex/sysex_message_view.h"

namespace {

struct ClassifyCase {
    const char* bytes;
    SysExKind kind;
    int32_t address;
    int32_t payloadLength;
    int32_t checksumStart;
    int32_t payloadIndex;  // -1: no payload
};

class Classify : public testing::TestWithParam<ClassifyCase> {};

// A bulk dump has its address at bytes 6 to 8 and its payload from byte 9, and 11 bytes are not
// payload: 12 - 11 = 1. A parameter change has its address at bytes 4 to 6 and its payload from
// byte 7, with 8 bytes of framing: 9 - 8 = 1.
TEST_P(Classify, DerivesLayoutFromByteTwo) {
    const ClassifyCase& c = GetParam();
    CSysExMessage message;
    message.FromHexText(c.bytes);
    EXPECT_EQ(message.kind(), c.kind);
    EXPECT_EQ(message.address(), c.address);
    EXPECT_EQ(message.payloadLength(), c.payloadLength);
    EXPECT_EQ(message.checksumStart(), c.checksumStart);
    // The payload pointer is null unless the length is positive. A dump that ends right after its
    // address still counts as a dump, with length 9 - 11 = -2.
    if (c.payloadIndex < 0) {
        EXPECT_EQ(message.payload(), nullptr);
    } else {
        EXPECT_EQ(message.payload(), message.data() + c.payloadIndex);
    }
    // A list's record reads the same fields from the same bytes.
    const SysExMessageView view(message);
    // This compares pointers, not contents: the view reads the message's own buffer, so the
    // message has to stay alive and unchanged while the view is in use.
    EXPECT_EQ(view.data(), message.data());
    EXPECT_EQ(view.length(), message.length());
    EXPECT_EQ(view.kind(), message.kind());
    EXPECT_EQ(view.address(), message.address());
    EXPECT_EQ(view.payloadLength(), message.payloadLength());
    EXPECT_EQ(view.checksumStart(), message.checksumStart());
    EXPECT_EQ(view.payload(), message.payload());
}

// The short rows mark the least length for a kind: nine bytes for a dump and seven for a change,
// enough to hold the address. One byte less gives Unknown with address -1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Classify,
    testing::Values(
        ClassifyCase{"F0 43 10 5C 20 00 05 40 F7", SysExKind::ParameterChange, 0x200005, 1, -1, 7},
        ClassifyCase{"F0 43 00 5C 00 01 20 00 00 7F 60 F7", SysExKind::BulkDump, 0x200000, 1, 4, 9},
        ClassifyCase{"F0 43 01 5C 00 01 20 00 00 7F 60 F7", SysExKind::Unknown, -1, 0, -1, -1},
        ClassifyCase{"F0 43 00 5C 00 01 20 00", SysExKind::Unknown, -1, 0, -1, -1},
        ClassifyCase{"F0 43 00 5C 00 01 20 00 00", SysExKind::BulkDump, 0x200000, -2, 4, -1},
        ClassifyCase{"F0 43 00 5C 00 01 20 00 00 F7", SysExKind::BulkDump, 0x200000, -1, 4, -1},
        ClassifyCase{"F0 43 10 5C 20 00", SysExKind::Unknown, -1, 0, -1, -1},
        ClassifyCase{"F0 43 10 5C 20 00 05", SysExKind::ParameterChange, 0x200005, -1, -1, -1},
        ClassifyCase{"F0 43 10 5C 20 00 05 F7", SysExKind::ParameterChange, 0x200005, 0, -1, -1},
        ClassifyCase{"F0 43", SysExKind::Unknown, -1, 0, -1, -1},
        ClassifyCase{"F7", SysExKind::Unknown, -1, 0, -1, -1},
        ClassifyCase{"F0 43 00 5C 00 01 FF FF FF 7F 60 F7", SysExKind::BulkDump, 0xFFFFFF, 1, 4,
                     9}));

TEST(SysExMessage, NewBytesReplaceTheDerivedFields) {
    CSysExMessage message;
    message.FromHexText("F0 43 00 5C 00 01 20 00 00 7F 60 F7");
    // Three bytes with an unrecognised byte 2 must leave nothing behind from the dump before them.
    message.FromHexText("F0 43 05");
    EXPECT_EQ(message.kind(), SysExKind::Unknown);
    EXPECT_EQ(message.address(), -1);
    EXPECT_EQ(message.payload(), nullptr);
    EXPECT_EQ(message.checksumStart(), -1);
}

TEST(SysExMessageList, FindByAddressReturnsTheFirstOfAnyKind) {
    CSysExMessageList list;
    auto make = [](const char* text) {
        auto message = std::make_unique<CSysExMessage>();
        message->FromHexText(text);
        return message;
    };
    list.Append(make("F0 43 10 5C 20 01 00 01 F7"));
    list.Append(make("F0 43 00 5C 00 01 20 01 00 7F 5F F7"));
    list.Append(make("F0 43 00 5C 00 01 20 02 00 7F 5E F7"));
    list.Append(make("F0 43 00 5C 00 01 20 02 00 11 00 F7"));
    ASSERT_EQ(list.Count(), 4);
    // The first two records share an address but differ in kind, and the last two share both.
    // Comparing pointers proves that the earlier record is the one found.
    EXPECT_EQ(list.FindByAddress(0x200100), &list.At(0));
    EXPECT_EQ(list.FindByAddress(0x200200), &list.At(2));
    EXPECT_EQ(list.FindByAddress(0x200300), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
