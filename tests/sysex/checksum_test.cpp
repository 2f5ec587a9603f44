#include "sysex/checksum.h"

#include <gtest/gtest.h>

#include <span>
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

// A message split into three pieces anywhere, long enough for the blockwise sum, with the start
// anywhere: the checksum is that of the joined message, by the rule summed byte by byte here.
TEST(Checksum, PiecesGiveTheChecksumOfTheJoinedMessage) {
    std::vector<uint8_t> message(45);
    for (std::size_t i = 0; i < message.size(); ++i) {
        message[i] = static_cast<uint8_t>(0xF7 - 13 * i);
    }
    const auto byRule = [&](int32_t start) {
        const int32_t end = static_cast<int32_t>(message.size()) - 2;
        if (start < 0 || start >= end) {
            return 0;
        }
        uint32_t sum = 0;
        for (int32_t i = start; i < end; ++i) {
            sum += message[static_cast<std::size_t>(i)];
        }
        return static_cast<int32_t>((128 - sum % 128) % 128);
    };
    const std::span<const uint8_t> all(message);
    for (std::size_t first = 0; first <= message.size(); ++first) {
        for (std::size_t second = first; second <= message.size(); second += 4) {
            for (int32_t start : {-1, 0, 1, 4, 17, 30, 42, 43, 44, 45}) {
                EXPECT_EQ(
                    SysExChecksumOfPieces({all.subspan(0, first),
                                           all.subspan(first, second - first), all.subspan(second)},
                                          start),
                    byRule(start))
                    << first << " " << second << " " << start;
            }
        }
    }
    EXPECT_EQ(SysExChecksumOfPieces({}, 0), 0);
}

TEST(ReadBigEndian, EightBitsPerByte) {
    const uint8_t address[] = {0x20, 0x05, 0x00};
    EXPECT_EQ(ReadBigEndian(address, 3), 0x200500);
    EXPECT_EQ(ReadBigEndian(address, 0), 0);
    const uint8_t wide[] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ReadBigEndian(wide, 4), -1);
}

}  // namespace
