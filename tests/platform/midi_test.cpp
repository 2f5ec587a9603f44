#include "platform/midi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/midi_jack_ring.h"
#include "platform/midi_received_queue.h"
#include "platform/midi_scripted.h"
#include "platform/midi_send_pacer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct ShortCase {
    std::uint32_t packed;
    Bytes wire;
};

TEST(ShortMessageBytes, TakesAsManyBytesAsTheStatusByteCalls) {
    const ShortCase cases[] = {
        {0x00402490, {0x90, 0x24, 0x40}},  // note on
        {0x00000AB3, {0xB3, 0x0A, 0x00}},  // control change
        {0x000005C3, {0xC3, 0x05}},        // program change
        {0x00007FDF, {0xDF, 0x7F}},        // channel pressure
        {0x00103FE0, {0xE0, 0x3F, 0x10}},  // pitch bend
        {0x000201F2, {0xF2, 0x01, 0x02}},  // song position
        {0x000003F3, {0xF3, 0x03}},        // song select
        {0x000012F1, {0xF1, 0x12}},        // time code quarter frame
        {0x000000F8, {0xF8}},              // clock
        {0x00000000, {}},                  // no status byte
        {0x0000057F, {}},
    };
    for (const ShortCase& c : cases) {
        EXPECT_EQ(platform::ShortMessageBytes(c.packed), c.wire) << std::hex << c.packed;
    }
}

TEST(MidiSystem, NullBackendAnswersUntilOneIsInstalled) {
    EXPECT_EQ(platform::Midi().InDeviceCount(), 0u);
    EXPECT_EQ(platform::Midi().OutDeviceCount(), 0u);
    platform::MidiDeviceCaps caps;
    EXPECT_EQ(platform::Midi().OutDeviceCaps(0, caps), platform::MidiResult::kBadDeviceId);

    platform::ScriptedMidiSystem scripted;
    scripted.AddInDevice("In");
    platform::InstallMidi(&scripted);
    EXPECT_EQ(platform::Midi().InDeviceCount(), 1u);
    platform::InstallMidi(nullptr);
    EXPECT_EQ(platform::Midi().InDeviceCount(), 0u);
}

TEST(MidiSystem, UnknownResultCodeHasATextWithItsNumber) {
    EXPECT_EQ(platform::DescribeMidiResult(platform::MidiResult{99}), "Unknown MIDI error 99.");
    EXPECT_EQ(platform::DescribeMidiResult(platform::MidiResult::kStillPlaying),
              "The MIDI buffer is still playing.");
}

using namespace std::chrono_literals;
using Clock = platform::MidiSendPacer::Clock;

// 1000 bytes a second with a burst of 100: what may go when.
TEST(MidiSendPacer, LetsABurstGoAtOnceThenSpacesTheRestAtItsRate) {
    const Clock::time_point start{};
    platform::MidiSendPacer pacer(1000, 100, start);
    struct Step {
        std::size_t bytes;
        Clock::duration at;
        Clock::duration wait;
    };
    const Step steps[] = {
        {60, 0ms, 0ms},      // from the full bucket
        {40, 0ms, 0ms},      // empties it
        {50, 0ms, 50ms},     // waits for 50 bytes to come back
        {10, 60ms, 0ms},     // 10 came back after the wait
        {100, 60ms, 100ms},  // waits for a full bucket
        {300, 500ms, 0ms},   // larger than the burst: goes with a full bucket...
        {1, 500ms, 201ms},   // ...and owes the rest
        {1, 5000ms, 0ms},    // a long pause refills no more than the burst
        {100, 5000ms, 1ms},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(pacer.Reserve(step.bytes, start + step.at), step.wait)
            << step.bytes << " bytes at " << step.at.count();
    }
}

TEST(MidiReceivedQueue, HandsOverEveryChunkInOrderFromAnotherThread) {
    platform::MidiReceivedQueue queue;
    constexpr int kChunks = 2000;
    std::thread sender([&] {
        for (int i = 0; i < kChunks; ++i) {
            const std::uint8_t bytes[] = {static_cast<std::uint8_t>(i & 0x7F),
                                          static_cast<std::uint8_t>(i >> 7)};
            queue.Push(bytes, sizeof bytes);
        }
    });
    std::vector<std::vector<std::uint8_t>> chunks;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (chunks.size() < kChunks && std::chrono::steady_clock::now() < end) {
        queue.TakeAll(chunks);
    }
    sender.join();
    ASSERT_EQ(chunks.size(), static_cast<std::size_t>(kChunks));
    for (int i = 0; i < kChunks; ++i) {
        ASSERT_EQ(chunks[i], (std::vector<std::uint8_t>{static_cast<std::uint8_t>(i & 0x7F),
                                                        static_cast<std::uint8_t>(i >> 7)}));
    }
}

TEST(MidiReceivedQueue, DropsWhatWouldPassItsBoundUntilTaken) {
    platform::MidiReceivedQueue queue;
    const std::vector<std::uint8_t> big(platform::MidiReceivedQueue::kMaxBytes - 1, 0x11);
    const std::uint8_t two[] = {0x01, 0x02};
    queue.Push(big.data(), big.size());
    queue.Push(two, 2);
    queue.Push(two, 1);
    queue.Push(nullptr, 3);
    queue.Push(two, 0);
    std::vector<std::vector<std::uint8_t>> chunks;
    queue.TakeAll(chunks);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[1], (std::vector<std::uint8_t>{0x01}));
    queue.Push(two, 2);
    queue.TakeAll(chunks);
    EXPECT_EQ(chunks.size(), 3u);
}

TEST(ScriptedMidiSystem, OpensAddedDevicesWithFreshHandles) {
    platform::ScriptedMidiSystem scripted;
    scripted.AddOutDevice("Out");
    scripted.AddInDevice("In");
    platform::MidiOutHandle out{};
    platform::MidiInHandle in{};
    EXPECT_EQ(scripted.OutOpen(0, out), platform::MidiResult::kNoError);
    EXPECT_EQ(scripted.InOpen(0, in), platform::MidiResult::kNoError);
    EXPECT_NE(static_cast<std::uintptr_t>(out), static_cast<std::uintptr_t>(in));
    platform::MidiOutHandle unchanged{};
    EXPECT_EQ(scripted.OutOpen(1, unchanged), platform::MidiResult::kBadDeviceId);
    EXPECT_EQ(static_cast<std::uintptr_t>(unchanged), 0u);
}

TEST(JackRingBook, AMessageStaysInTheRingUntilTwoCyclesHavePassed) {
    platform::JackRingBook book;
    // Eight dumps of 1843 bytes and their lengths fill 14776 of the 16383 bytes.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(book.Fits(1843, 10));
        book.Sent(1843, 10);
    }
    EXPECT_FALSE(book.Fits(1843, 10));
    EXPECT_TRUE(book.Fits(1600, 10));
    // A cycle later they may still be there; two cycles later they are gone.
    EXPECT_FALSE(book.Fits(1843, 11));
    EXPECT_TRUE(book.Fits(1843, 12));
    EXPECT_TRUE(book.Fits(16379, 12));
    EXPECT_FALSE(book.Fits(16380, 12));
    EXPECT_TRUE(platform::JackRingBook::EverFits(16379));
    EXPECT_FALSE(platform::JackRingBook::EverFits(16380));
}

// A port settles three cycles after it was connected and after its last message: the cycle under
// way may have begun before, the next empties the ring and the other end reads it, the third
// tells that the next has ended.
TEST(JackRingBook, APortSettlesAWholeCycleAfterItsConnectionAndAfterItsLastMessage) {
    platform::JackRingBook book;
    book.Connected(40);
    EXPECT_FALSE(book.Settled(40));
    EXPECT_FALSE(book.Settled(42));
    EXPECT_TRUE(book.Settled(43));
    book.Sent(1843, 43);
    book.Sent(9, 44);
    EXPECT_FALSE(book.Settled(46));
    // The ring has room for the first dump again before the last message has surely arrived.
    EXPECT_TRUE(book.Fits(16379 - 9 - 4 - 4, 46));
    EXPECT_TRUE(book.Settled(47));
}

}  // namespace
