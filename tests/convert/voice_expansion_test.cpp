/*
 * Turns a 296-byte voice into a bulk dump with 1832 data bytes and checks the result against the
 * fixture's expected message and against positions and sums worked out here. Whole dumps are
 * wrapped by Record and go through ExpandVoice, while bare data bytes go through ExpandVoiceData.
 * In both cases the address argument decides which slot the new message names.
 */
#include "convert/voice_expansion.h"

#include <gtest/gtest.h>

#include <memory>

#include "bank_fixture.h"
#include "device/plg150an_device.h"

namespace {

using bank_fixture::Bytes;

Bytes BytesOf(const CByteBuffer& buffer) {
    return Bytes(buffer.data(), buffer.data() + buffer.length());
}

std::unique_ptr<CSysExMessage> Record(const Bytes& bytes) {
    auto record = std::make_unique<CSysExMessage>();
    record->SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return record;
}

TEST(ExpandVoice, WidensTheVoiceAndRebuildsItsBulkDumpForTheSlot) {
    CPlg150AnDevice device;
    const Bytes voice = bank_fixture::VoiceData(296, 9);
    // Given for another slot, with a wrong count and checksum: only the 296 data bytes count.
    Bytes input = bank_fixture::VoiceDump(0x11, voice);
    // Byte 4 is the high half of the count, and the second byte from the end is the checksum.
    input[4] = 0x7F;
    input[input.size() - 2] ^= 0x55;
    const auto record = Record(input);
    // The length stays 296 although the count is now wrong, so it cannot come from the count
    // field.
    ASSERT_EQ(record->payloadLength(), 296);

    for (int slot : {0x00, 0x11, 0x7F}) {
        // The slot is the middle address byte: slot 0x7F gives 0x207F00, sent as 20 7F 00.
        const CByteBuffer result = ExpandVoice(device, *record, 0x200000 + 0x100 * slot);
        const Bytes bytes = BytesOf(result);
        // 9 head bytes, 1832 data bytes, the checksum and F7 make 1843.
        ASSERT_EQ(bytes.size(), 1843u);
        EXPECT_EQ(bytes, bank_fixture::ExpectedWidened(slot, voice)) << slot;
        // The count 0E 28 is in 7-bit halves: 14 * 128 + 40 = 1832.
        const Bytes head = {0xF0, 0x43, 0x00, 0x5C, 0x0E, 0x28, 0x20, static_cast<uint8_t>(slot),
                            0x00};
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), head);
        // Data bytes 0-103 and 1640-1831 are the voice; the fill starts 01 00 and ends 01 00.
        const auto data = bytes.begin() + 9;
        // 104 bytes before the fill and 192 after it add up to the 296 given.
        Bytes kept(data, data + 104);
        kept.insert(kept.end(), data + 1640, data + 1832);
        EXPECT_EQ(kept, voice);
        EXPECT_EQ(data[104], 0x01);
        EXPECT_EQ(data[105], 0x00);
        EXPECT_EQ(data[1638], 0x01);
        EXPECT_EQ(data[1639], 0x00);
        unsigned sum = 0;
        // The sum runs from the count to the checksum itself, which is chosen so that the low
        // seven bits come out zero.
        for (std::size_t i = 4; i <= 1841; ++i) {
            sum += bytes[i];
        }
        EXPECT_EQ(sum % 128, 0u);
        EXPECT_EQ(bytes[1842], 0xF7);
    }
}

TEST(ExpandVoice, ARecordOfAnotherSizeGivesNothing) {
    CPlg150AnDevice device;
    // 100 data bytes instead of 296: the caller gets an empty buffer rather than a partly filled
    // message.
    const auto record = Record(bank_fixture::VoiceDump(0, bank_fixture::VoiceData(100, 0)));
    EXPECT_EQ(ExpandVoice(device, *record, 0x200000).length(), 0);
}

TEST(ExpandVoice, AnEmptyVoiceHasTheChecksumsWrittenOut) {
    CPlg150AnDevice device;
    const uint8_t zeros[296] = {};
    const Bytes slot0 = BytesOf(ExpandVoiceData(device, zeros, 0x200000));
    const Bytes slot7F = BytesOf(ExpandVoiceData(device, zeros, 0x207F00));
    ASSERT_EQ(slot0.size(), 1843u);
    ASSERT_EQ(slot7F.size(), 1843u);
    // count 0E+28, address 20 s 00, 768 fill bytes 01: the sum is 854 + s.
    EXPECT_EQ(slot0[1841], 0x2A);
    // 854 + 127 = 981, which leaves 85 modulo 128, and 128 - 85 = 43 = 0x2B.
    EXPECT_EQ(slot7F[1841], 0x2B);
    EXPECT_EQ(slot7F[7], 0x7F);
    EXPECT_EQ(slot0, bank_fixture::ExpectedEmpty(0));
}

}  // namespace
