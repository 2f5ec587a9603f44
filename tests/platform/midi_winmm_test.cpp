// The WinMM backend on a system without MIDI devices (Wine's, without an ALSA sequencer): every
// answer is the system's own.
#include <gtest/gtest.h>

#include "platform/midi_winmm.h"

namespace platform {
namespace {

TEST(MidiWinMm, ASystemWithoutDevicesOpensNothing) {
    WinMmMidiSystem midi;
    ASSERT_EQ(midi.OutDeviceCount(), 0u);
    ASSERT_EQ(midi.InDeviceCount(), 0u);
    // The made-up name works as a marker: both failed queries must leave the struct as it was,
    // which the last check on it confirms.
    MidiDeviceCaps caps{.productName = "unchanged"};
    EXPECT_EQ(midi.OutDeviceCaps(0, caps), MidiResult::kBadDeviceId);
    EXPECT_EQ(midi.InDeviceCaps(0, caps), MidiResult::kBadDeviceId);
    EXPECT_EQ(caps.productName, "unchanged");

    MidiOutHandle out{};
    MidiInHandle in{};
    EXPECT_EQ(midi.OutOpen(0, out), MidiResult::kBadDeviceId);
    EXPECT_EQ(midi.InOpen(0, in), MidiResult::kBadDeviceId);
    // A failed open must not write to its handle, so both still equal the zero value they started
    // with.
    EXPECT_EQ(out, MidiOutHandle{});
    EXPECT_EQ(in, MidiInHandle{});
}

TEST(MidiWinMm, CallsOnAPortThatIsNotOpenAreRefused) {
    WinMmMidiSystem midi;
    const MidiOutHandle out{};
    const MidiInHandle in{};
    MidiHeader header;
    // The low byte is the status: 0x7F3C90 goes out as 90 3C 7F, a note on. The message is well
    // formed, so the refusal is about the handle alone.
    EXPECT_EQ(midi.OutShortMessage(out, 0x7F3C90), MidiResult::kInvalidHandle);
    // This failure leaves the header unprepared, and the next two answers depend on that. A long
    // message is then refused for its header, not for the zero handle.
    EXPECT_EQ(midi.OutPrepareHeader(out, header), MidiResult::kInvalidHandle);
    // Nothing was prepared, so there is nothing to send and nothing to unprepare.
    EXPECT_EQ(midi.OutLongMessage(out, header), MidiResult::kUnprepared);
    EXPECT_EQ(midi.OutUnprepareHeader(out, header), MidiResult::kNoError);
    EXPECT_EQ(midi.OutClose(out), MidiResult::kInvalidHandle);
    EXPECT_EQ(midi.InStart(in), MidiResult::kInvalidHandle);
    std::vector<std::vector<std::uint8_t>> chunks;
    EXPECT_EQ(midi.InTakeReceived(in, chunks), MidiResult::kInvalidHandle);
    EXPECT_TRUE(chunks.empty());
    EXPECT_EQ(midi.InReset(in), MidiResult::kInvalidHandle);
    EXPECT_EQ(midi.InStop(in), MidiResult::kInvalidHandle);
    EXPECT_EQ(midi.InClose(in), MidiResult::kInvalidHandle);
}

TEST(MidiWinMm, ErrorsReadAsTheSystemWordsThem) {
    WinMmMidiSystem midi;
    for (const MidiResult result : {MidiResult::kBadDeviceId, MidiResult::kInvalidHandle,
                                    MidiResult::kStillPlaying, MidiResult::kUnprepared}) {
        const std::string text = midi.ErrorText(result);
        EXPECT_FALSE(text.empty());
        // The wording is the system's and may vary, so the test asks just for a text that differs
        // from the one for success.
        EXPECT_NE(text, midi.ErrorText(MidiResult::kNoError));
    }
}

}  // namespace
}  // namespace platform
