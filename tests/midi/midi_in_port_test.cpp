#include "midi/midi_in_port.h"

#include <gtest/gtest.h>

#include "scripted_midi_fixture.h"

namespace {

using platform::MidiCall;
using platform::MidiResult;

using InPortTest = ScriptedMidiTest;

TEST_F(InPortTest, StartsClosedWithItsOwnReceiveBufferInTheHeader) {
    CMidiInPort first;
    CMidiInPort second;
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(first.deviceId(), -1);
    EXPECT_EQ(first.name(), "");
    EXPECT_NE(first.header().data, nullptr);
    EXPECT_NE(first.header().data, second.header().data);
    EXPECT_EQ(first.header().bufferLength, 2048u);
    EXPECT_EQ(first.header().bytesRecorded, 0u);
    EXPECT_EQ(first.header().user, 0u);
    EXPECT_EQ(first.header().flags, 0u);
    EXPECT_EQ(first.header().offset, 0u);
}

TEST_F(InPortTest, CloseResetsStopsUnpreparesAndClosesOnce) {
    CMidiInPort port;
    const platform::MidiInHandle handle = midi.NewInHandle();
    port.Attach(handle, 2, "Keyboard");
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(CallKinds(),
              (std::vector<MidiCall>{MidiCall::kInReset, MidiCall::kInStop,
                                     MidiCall::kInUnprepareHeader, MidiCall::kInClose}));
    for (const platform::RecordedMidiCall& call : midi.calls()) {
        EXPECT_EQ(call.handle, static_cast<std::uintptr_t>(handle));
    }
}

TEST_F(InPortTest, ClosedPortClosesWithoutMidiCall) {
    {
        CMidiInPort port;
        port.Close();
    }
    EXPECT_TRUE(midi.calls().empty());
}

TEST_F(InPortTest, ReportErrorShowsAWarningBoxOnceForAFailedCall) {
    CMidiInPort port;
    port.Attach(midi.NewInHandle(), 0, "In");
    midi.QueueResult(MidiCall::kInClose, MidiResult::kInvalidHandle);
    port.Close();
    EXPECT_TRUE(port.ReportError());
    ASSERT_EQ(boxes.shown().size(), 1u);
    const platform::RecordedMessageBox& box = boxes.shown()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, "The MIDI port handle is not valid.");
    EXPECT_EQ(box.caption, "Midi In Error");
    EXPECT_EQ(box.icon, platform::MessageIcon::kWarning);
    EXPECT_EQ(box.buttons, platform::MessageButtons::kOk);
}

TEST_F(InPortTest, ReportErrorShowsNothingWithoutAnError) {
    CMidiInPort port;
    EXPECT_FALSE(port.ReportError());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(InPortTest, DeviceCountComesFromTheInputDevices) {
    midi.AddInDevice("A");
    midi.AddOutDevice("B");
    midi.AddOutDevice("C");
    CMidiInPort port;
    EXPECT_EQ(port.GetDeviceCount(), 1u);
}

}  // namespace
