#include "sysex/checksum.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(SysExChecksum(dump, 1), 0);
}

TEST(Checksum, StartOutOfRangeGivesZero) {
    CByteBuffer dump("F0 43 00 5C 01 7F F7");
    for (int32_t start : {-1, 5, 6, 7, 100}) {
        EXPECT_EQ(SysExChecksum(dump, start), 0) << start;
    }
    CByteBuffer empty;
    EXPECT_EQ(SysExChecksum(empty, 0), 0);
}

TEST(Checksum, WriteStoresZeroForBadStartAndSkipsTinyBuffers) {
    CByteBuffer dump("F0 01 02 55 F7");
    WriteSysExChecksum(dump, 9);
    EXPECT_EQ(dump.ToHexText(), "F0 01 02 00 F7");
    CByteBuffer one("F7");
    WriteSysExChecksum(one, 0);
    EXPECT_EQ(one.ToHexText(), "F7");
}

TEST(ReadBigEndian, EightBitsPerByte) {
    const uint8_t address[] = {0x20, 0x05, 0x00};
    EXPECT_EQ(ReadBigEndian(address, 3), 0x200500);
    EXPECT_EQ(ReadBigEndian(address, 0), 0);
    const uint8_t wide[] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ReadBigEndian(wide, 4), -1);
}

}  // namespace
