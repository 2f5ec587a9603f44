/*
 * Feeds byte chunks to the SysEx assembler and compares the complete messages it appends to the
 * caller's vector. A message runs from 0xF0 to 0xF7 and may be spread over several chunks, so the
 * assembler carries state from one Feed to the next. The tests cover how that state is built up,
 * abandoned, limited in size and reset.
 */
#include "midi/sysex_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The chunks go to one assembler in order; messages is the entire output expected after the last
// of them.
struct Case {
    const char* what;
    std::vector<Bytes> chunks;
    std::vector<Bytes> messages;
};

TEST(SysExAssembler, JoinsSplitMessagesAndDropsWhateverIsNotFramed) {
    const Bytes whole = {0xF0, 0x43, 0x10, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};
    const Case cases[] = {
        {"one chunk", {whole}, {whole}},
        {"split in three", {{0xF0, 0x43}, {0x10, 0x5C, 0x20}, {0x00, 0x05, 0x40, 0xF7}}, {whole}},
        {"two in one chunk",
         {{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}},
         {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}}},
        {"channel messages", {{0x90, 0x40, 0x7F}, {0xC3, 0x05}}, {}},
        {"a tail without its start", {{0x43, 0x10, 0x5C, 0xF7}}, {}},
        {"an end alone", {{0xF7}}, {}},
        {"a start that never ends", {{0xF0, 0x43, 0x10}}, {}},
        {"cut short by a new start", {{0xF0, 0x43}, {0xF0, 0x01, 0xF7}}, {{0xF0, 0x01, 0xF7}}},
        {"cut short by a status byte", {{0xF0, 0x43, 0x90, 0x40, 0x7F, 0xF7}}, {}},
        {"real-time bytes inside are skipped",
         {{0xF0, 0x01, 0xF8}, {0xFE, 0x02, 0xF7}},
         {{0xF0, 0x01, 0x02, 0xF7}}},
        {"bytes before and after", {{0x01, 0x02, 0xF0, 0x03, 0xF7, 0x04}}, {{0xF0, 0x03, 0xF7}}},
        {"empty chunks", {{}, {0xF0}, {}, {0xF7}}, {{0xF0, 0xF7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new assembler for each case keeps an unfinished message, as in "a start that never
        // ends", from running into the next case.
        CSysExAssembler assembler;
        std::vector<Bytes> messages;
        for (const Bytes& chunk : c.chunks) {
            assembler.Feed(chunk, messages);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(SysExAssembler, AMessageLongerThanTheLimitIsDroppedWholeAndTheNextOneCounts) {
    // The limit counts the framing bytes too: a message of exactly kMaxMessageBytes passes, and
    // one byte more loses it.
    for (const std::size_t length :
         {CSysExAssembler::kMaxMessageBytes, CSysExAssembler::kMaxMessageBytes + 1}) {
        Bytes message(length, 0x11);
        message.front() = 0xF0;
        message.back() = 0xF7;
        CSysExAssembler assembler;
        std::vector<Bytes> messages;
        assembler.Feed(message, messages);
        // 0x12 0xF7 is a tail without a start and yields nothing, whether the long message was
        // kept or dropped. The short message after it must arrive in both rounds, giving two
        // messages in the first and one in the second.
        assembler.Feed(Bytes{0x12, 0xF7, 0xF0, 0x01, 0xF7}, messages);
        const bool fits = length <= CSysExAssembler::kMaxMessageBytes;
        ASSERT_EQ(messages.size(), fits ? 2u : 1u) << length;
        if (fits) {
            EXPECT_EQ(messages.front(), message);
        }
        EXPECT_EQ(messages.back(), (Bytes{0xF0, 0x01, 0xF7}));
    }
}

TEST(SysExAssembler, ResetForgetsAMessageUnderWay) {
    CSysExAssembler assembler;
    std::vector<Bytes> messages;
    assembler.Feed(Bytes{0xF0, 0x01}, messages);
    assembler.Reset();
    // Without the reset these bytes would complete F0 01 02 F7; after it they are a tail without a
    // start.
    assembler.Feed(Bytes{0x02, 0xF7}, messages);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
