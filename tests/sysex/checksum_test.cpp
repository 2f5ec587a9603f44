/*
 * Tests the SysEx checksum, its writer and the big-endian reader. The sum runs from a start index
 * up to, but not including, the last two bytes, which are the checksum's own place and the closing
 * byte. Fixed messages show the rule and its edges, and a sweep over lengths and starts compares
 * it with a plain loop.
 */
#include "sysex/checksum.h"

#include <gtest/gtest.h>

#include <vector>

#include "sysex/byte_buffer.h"

namespace {

TEST(Checksum, YamahaRuleOverCountAddressAndData) {
    // 00+01+20+00+00+7F = A0; 128 - (A0 mod 128) = 60.
    CByteBuffer dump("F0 43 00 5C 00 01 20 00 00 7F 00 F7");
    EXPECT_EQ(SysExChecksum(dump, 4), 0x60);
    WriteSysExChecksum(dump, 4);
    EXPECT_EQ(dump.ToHexText(), "F0 43 00 5C 00 01 20 00 00 7F 60 F7");
}

TEST(Checksum, SumThatIsAlreadyZeroGivesZero) {
    CByteBuffer dump("F0 40 40 00 F7");
    // 40 + 40 is 80 hex, or 128, whose remainder is 0; 128 - 0 must become 0, not 128.
    EXPECT_EQ(SysExChecksum(dump, 1), 0);
}

TEST(Checksum, StartOutOfRangeGivesZero) {
    CByteBuffer dump("F0 43 00 5C 01 7F F7");
    // In these 7 bytes the summed part ends before index 5, so 4 is the last start that has
    // anything to sum.
    for (int32_t start : {-1, 5, 6, 7, 100}) {
        EXPECT_EQ(SysExChecksum(dump, start), 0) << start;
    }
    CByteBuffer empty;
    EXPECT_EQ(SysExChecksum(empty, 0), 0);
}

TEST(Checksum, WriteStoresZeroForBadStartAndSkipsTinyBuffers) {
    CByteBuffer dump("F0 01 02 55 F7");
    // The bad start gives checksum 0, which still replaces the 55 in the last place but one. A
    // buffer of one byte has no such place and stays as it is.
    WriteSysExChecksum(dump, 9);
    EXPECT_EQ(dump.ToHexText(), "F0 01 02 00 F7");
    CByteBuffer one("F7");
    WriteSysExChecksum(one, 0);
    EXPECT_EQ(one.ToHexText(), "F7");
}

// Messages of every length up to past the blocks the sum takes at once, with the start anywhere:
// the checksum is that of the rule, summed byte by byte here.
TEST(Checksum, FollowsTheRuleForEveryLengthAndStart) {
    for (int32_t length = 0; length <= 70; ++length) {
        std::vector<uint8_t> message(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < message.size(); ++i) {
            // The values fall by 13 and wrap: F7, EA, DD and so on. Many have the top bit set, so
            // the sum does not rest on 7-bit data.
            message[i] = static_cast<uint8_t>(0xF7 - 13 * i);
        }
        CByteBuffer buffer;
        buffer.SetData(message.data(), length);
        for (int32_t start = -1; start <= length + 1; ++start) {
            int32_t expected = 0;
            // The lengths are signed, so for messages under three bytes length - 2 is zero or less
            // and no start passes.
            if (start >= 0 && start < length - 2) {
                uint32_t sum = 0;
                for (int32_t i = start; i < length - 2; ++i) {
                    sum += message[static_cast<std::size_t>(i)];
                }
                expected = static_cast<int32_t>((128 - sum % 128) % 128);
            }
            ASSERT_EQ(SysExChecksum(buffer, start), expected) << length << " " << start;
        }
    }
}

TEST(ReadBigEndian, EightBitsPerByte) {
    const uint8_t address[] = {0x20, 0x05, 0x00};
    EXPECT_EQ(ReadBigEndian(address, 3), 0x200500);
    EXPECT_EQ(ReadBigEndian(address, 0), 0);
    // Four FF bytes fill all 32 bits, which read as a signed number are -1.
    const uint8_t wide[] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ReadBigEndian(wide, 4), -1);
}

}  // namespace
