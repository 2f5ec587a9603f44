#include "platform/midi.h"

#include <gtest/gtest.h>

#include "platform/midi_scripted.h"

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

}  // namespace
