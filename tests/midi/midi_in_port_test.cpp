/*
 * Checks CMidiInPort against a scripted MIDI system that records the calls made to it, with
 * message boxes recorded instead of shown. A port gets its handle either from Attach, which adds
 * no call to the record, or from Open, which asks for the device's name, opens it and starts
 * input. Bytes then go in through midi.Receive on the open handle and come out of TakeMessages as
 * whole SysEx messages. A result queued before a call makes that call fail, and ReportError turns
 * the kept failure into a box.
 */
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
    // The header is unprepared while the handle is still open, since that step needs the handle.
    // The second Close finds no handle and adds no call.
    EXPECT_EQ(CallKinds(),
              (std::vector<MidiCall>{MidiCall::kInReset, MidiCall::kInStop,
                                     MidiCall::kInUnprepareHeader, MidiCall::kInClose}));
    for (const platform::RecordedMidiCall& call : midi.calls()) {
        EXPECT_EQ(call.handle, static_cast<std::uintptr_t>(handle));
    }
}

TEST_F(InPortTest, ClosedPortClosesWithoutMidiCall) {
    {
        // The inner block makes the destructor run before the check, so it covers both the
        // explicit Close and the implicit one.
        CMidiInPort port;
        port.Close();
    }
    EXPECT_TRUE(midi.calls().empty());
}

TEST_F(InPortTest, ReportErrorShowsAWarningBoxOnceForAFailedCall) {
    CMidiInPort port;
    port.Attach(midi.NewInHandle(), 0, "In");
    midi.QueueResult(MidiCall::kInClose, MidiResult::kInvalidHandle);
    // Close returns no error here; the port keeps it until ReportError is asked.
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
    // One input stands against two outputs, so a count taken from the wrong side would give 2.
    EXPECT_EQ(port.GetDeviceCount(), 1u);
}

using Bytes = std::vector<std::uint8_t>;

TEST_F(InPortTest, OpenStartsInputOnTheDeviceWithItsListedName) {
    midi.AddInDevice("Keys");
    midi.AddInDevice("Synth In");
    CMidiInPort port;
    ASSERT_TRUE(port.Open(1));
    EXPECT_EQ(port.deviceId(), 1);
    EXPECT_EQ(port.name(), "Synth In");
    EXPECT_EQ(CallKinds(), (std::vector<MidiCall>{MidiCall::kInDeviceCaps, MidiCall::kInOpen,
                                                  MidiCall::kInStart}));
    // Call 0 asks for the name, call 1 opens and call 2 starts, so input must start on the handle
    // that was just opened.
    EXPECT_EQ(midi.calls()[2].handle, midi.calls()[1].handle);
}

TEST_F(InPortTest, AFailedOpenOrStartLeavesThePortClosedWithTheReason) {
    midi.AddInDevice("Keys");
    CMidiInPort port;
    // With one device listed, index 1 is just past the end.
    EXPECT_FALSE(port.Open(1));
    midi.QueueResult(MidiCall::kInStart, MidiResult::kNotReady);
    EXPECT_FALSE(port.Open(0));
    EXPECT_FALSE(port.IsOpen());
    // The started handle is closed again.
    EXPECT_EQ(midi.calls().back().call, MidiCall::kInClose);
    // The text is that of the failed start: the close that cleans up succeeds and must not wipe
    // the reason.
    EXPECT_TRUE(port.ReportError());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The MIDI port is busy; try again later.");
}

TEST_F(InPortTest, TakeMessagesJoinsWhatArrivedInPiecesAndDropsTheRest) {
    midi.AddInDevice("Synth In");
    CMidiInPort port;
    ASSERT_TRUE(port.Open(0));
    const platform::MidiInHandle handle{midi.calls()[1].handle};
    // A note-on outside any SysEx, which is dropped.
    midi.Receive(handle, {0x90, 0x40, 0x7F});
    midi.Receive(handle, {0xF0, 0x43, 0x10});
    // This chunk ends the first message at F7 and begins a second; F0 43 stays in the port until
    // more arrives.
    midi.Receive(handle, {0x5C, 0x01, 0xF7, 0xF0, 0x43});
    std::vector<Bytes> messages;
    port.TakeMessages(messages);
    EXPECT_EQ(messages, (std::vector<Bytes>{{0xF0, 0x43, 0x10, 0x5C, 0x01, 0xF7}}));

    // The unfinished message goes on with the next chunk, unless the port closed meanwhile.
    midi.Receive(handle, {0x02, 0xF7});
    port.TakeMessages(messages);
    // TakeMessages appends, so the first message is still in front of the new one.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], (Bytes{0xF0, 0x43, 0x02, 0xF7}));
    // The take moves F0 01 into the port as an unfinished message, and Close must discard it.
    // After the reopening, 02 F7 has no beginning and is dropped, so the count stays at 2.
    midi.Receive(handle, {0xF0, 0x01});
    port.TakeMessages(messages);
    port.Close();
    ASSERT_TRUE(port.Open(0));
    // The last call is the start of the reopened port, which carries the new handle.
    midi.Receive(platform::MidiInHandle{midi.calls().back().handle}, {0x02, 0xF7});
    port.TakeMessages(messages);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(InPortTest, AClosedPortTakesNothing) {
    CMidiInPort port;
    std::vector<Bytes> messages;
    port.TakeMessages(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(midi.calls().empty());
}

}  // namespace
