/*
 * Checks which MIDI calls and bytes CMidiOutPort produces, using a scripted system that records
 * them and message boxes that are recorded instead of shown. The fixture's Open attaches a new
 * handle without leaving a call in the record, so the lists compared hold only what the tested
 * method did; the tests of device selection use port.Open with an index instead. Short messages go
 * out in one call, while a long one is prepared, sent and unprepared. Queued results make a chosen
 * step fail, and Forget empties the records between the cases of one test.
 */
#include "midi/midi_out_port.h"

#include <gtest/gtest.h>

#include "scripted_midi_fixture.h"

namespace {

using platform::MidiCall;
using platform::MidiResult;
using Bytes = std::vector<std::uint8_t>;

class OutPortTest : public ScriptedMidiTest {
  protected:
    void Open() { port.Attach(midi.NewOutHandle(), 0, "Synth Out"); }

    // As a member of the derived class it is destroyed before the base's scripted system, which
    // its destructor may still call.
    CMidiOutPort port;
};

TEST_F(OutPortTest, ProgramChangeWithBankSendsBothBankSelectsOnChannelZeroFirst) {
    Open();
    // 36 is 24 in hex and goes out on controller 0, 2 on controller 20. Both use channel 0
    // although the program change itself goes to channel 3.
    port.SendProgramChange(36, 2, 5, 3);
    EXPECT_EQ(ShortMessages(),
              (std::vector<Bytes>{{0xB0, 0x00, 0x24}, {0xB0, 0x20, 0x02}, {0xC3, 0x05}}));
}

TEST_F(OutPortTest, ProgramChangeWithNegativeBankPartSendsProgramChangeAlone) {
    Open();
    // One negative part is enough to leave out both bank messages; the two calls try each side in
    // turn.
    port.SendProgramChange(-1, 0, 5, 0);
    port.SendProgramChange(0, -1, 6, 1);
    EXPECT_EQ(ShortMessages(), (std::vector<Bytes>{{0xC0, 0x05}, {0xC1, 0x06}}));
}

TEST_F(OutPortTest, NegativeProgramSendsNothing) {
    Open();
    // The bank parts are valid here, yet they are not sent either: a bank select without a program
    // would be a half-done change.
    port.SendProgramChange(1, 2, -1, 0);
    EXPECT_TRUE(ShortMessages().empty());
}

struct MaskCase {
    int controller;
    int value;
    int channel;
    Bytes wire;
};

TEST_F(OutPortTest, ControlChangeKeepsEveryByteInItsRange) {
    // Controller and value keep their low seven bits and the channel its low four. 200 is C8 and
    // becomes 48, channel 16 becomes 0, and -1 becomes 7F or F. Without the mask, a data byte of
    // 0x80 or more would read as a status byte.
    const MaskCase cases[] = {
        {7, 100, 0, {0xB0, 0x07, 0x64}},          {127, 127, 15, {0xBF, 0x7F, 0x7F}},
        {128, 200, 16, {0xB0, 0x00, 0x48}},       {-1, -1, -1, {0xBF, 0x7F, 0x7F}},
        {0x1FF, 0x180, 0x13, {0xB3, 0x7F, 0x00}},
    };
    Open();
    for (const MaskCase& c : cases) {
        midi.Forget();
        port.SendControlChange(c.controller, c.value, c.channel);
        EXPECT_EQ(ShortMessages(), std::vector<Bytes>{c.wire})
            << c.controller << " " << c.value << " " << c.channel;
    }
}

TEST_F(OutPortTest, ProgramChangeMasksProgramAndChannel) {
    Open();
    // The bank parts 80 and 81 become 00 and 01, program 85 becomes 05, and channel 12 becomes 2,
    // all in hex.
    port.SendProgramChange(0x80, 0x81, 0x85, 0x12);
    EXPECT_EQ(ShortMessages(),
              (std::vector<Bytes>{{0xB0, 0x00, 0x00}, {0xB0, 0x20, 0x01}, {0xC2, 0x05}}));
}

TEST_F(OutPortTest, ClosedPortMakesNoMidiCallAndShowsNothing) {
    const std::uint8_t sysex[] = {0xF0, 0x43, 0x10, 0xF7};
    // The fixture's Open is not called, so the port has no handle. Each method must notice that
    // before it reaches the MIDI system.
    port.SendControlChange(1, 2, 3);
    port.SendProgramChange(1, 2, 3, 4);
    EXPECT_EQ(port.SendLongMessage(sysex, 4), 0);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(midi.calls().empty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OutPortTest, LongMessageWithoutBytesMakesNoMidiCall) {
    const std::uint8_t sysex[] = {0xF0, 0xF7};
    Open();
    // A zero length, a negative one and a null pointer are turned away before the header is
    // prepared, and the result 0 means that nothing was sent.
    EXPECT_EQ(port.SendLongMessage(sysex, 0), 0);
    EXPECT_EQ(port.SendLongMessage(sysex, -2), 0);
    EXPECT_EQ(port.SendLongMessage(nullptr, 2), 0);
    EXPECT_TRUE(midi.calls().empty());
}

TEST_F(OutPortTest, LongMessagePreparesSendsAndUnpreparesTheCallersBytes) {
    const std::uint8_t sysex[] = {0xF0, 0x43, 0x10, 0x5C, 0xF7};
    Open();
    EXPECT_EQ(port.SendLongMessage(sysex, 5), 5);
    EXPECT_EQ(CallKinds(),
              (std::vector<MidiCall>{MidiCall::kOutPrepareHeader, MidiCall::kOutLongMessage,
                                     MidiCall::kOutUnprepareHeader}));
    // Call 1 is the send itself, between the two header calls.
    EXPECT_EQ(midi.calls()[1].bytes, (Bytes{0xF0, 0x43, 0x10, 0x5C, 0xF7}));
    EXPECT_TRUE(midi.waits().empty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OutPortTest, LongMessageWaitsTenMillisecondsForEachStillPlayingAnswer) {
    const std::uint8_t sysex[] = {0xF0, 0x7E, 0xF7};
    Open();
    // Two answers of "still playing" lead to three tries to unprepare with two waits between them.
    // The header must not be given up while the driver may still read the caller's bytes.
    midi.QueueResult(MidiCall::kOutUnprepareHeader, MidiResult::kStillPlaying, 2);
    EXPECT_EQ(port.SendLongMessage(sysex, 3), 3);
    EXPECT_EQ(midi.waits(), (std::vector<unsigned>{10, 10}));
    EXPECT_EQ(CallKinds(),
              (std::vector<MidiCall>{MidiCall::kOutPrepareHeader, MidiCall::kOutLongMessage,
                                     MidiCall::kOutUnprepareHeader, MidiCall::kOutUnprepareHeader,
                                     MidiCall::kOutUnprepareHeader}));
    EXPECT_TRUE(boxes.shown().empty());
}

struct FailingStep {
    MidiCall step;
    MidiResult result;
    const char* text;
    // The calls expected up to and including the cleanup, which depend on how far the message got.
    std::vector<MidiCall> calls;
};

TEST_F(OutPortTest, EachFailingStepOfALongMessageShowsOneBoxAndReturnsZero) {
    // A failed prepare leaves nothing to undo, so it is the only call. After a failed send the
    // header is still prepared and must be unprepared all the same. The text shown is that of the
    // failed send, though the unprepare after it succeeds.
    const FailingStep cases[] = {
        {MidiCall::kOutPrepareHeader,
         MidiResult::kNoMemory,
         "There is not enough memory for the MIDI operation.",
         {MidiCall::kOutPrepareHeader}},
        {MidiCall::kOutLongMessage,
         MidiResult::kNotReady,
         "The MIDI port is busy; try again later.",
         {MidiCall::kOutPrepareHeader, MidiCall::kOutLongMessage, MidiCall::kOutUnprepareHeader}},
        {MidiCall::kOutUnprepareHeader,
         MidiResult::kInvalidHandle,
         "The MIDI port handle is not valid.",
         {MidiCall::kOutPrepareHeader, MidiCall::kOutLongMessage, MidiCall::kOutUnprepareHeader}},
    };
    const std::uint8_t sysex[] = {0xF0, 0x43, 0xF7};
    // Opened once for the three cases, so a failure of this kind must leave the port open for the
    // next case.
    Open();
    for (const FailingStep& c : cases) {
        midi.Forget();
        boxes.Forget();
        midi.QueueResult(c.step, c.result);
        EXPECT_EQ(port.SendLongMessage(sysex, 3), 0);
        EXPECT_EQ(CallKinds(), c.calls) << c.text;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.text;
        const platform::RecordedMessageBox& box = boxes.shown()[0];
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "MIDI Out Error");
        // The out port's box has no icon, unlike the in port's, which shows a warning.
        EXPECT_EQ(box.icon, platform::MessageIcon::kNone);
        EXPECT_EQ(box.buttons, platform::MessageButtons::kOk);
    }
}

TEST_F(OutPortTest, ReportErrorShowsNothingAfterSuccess) {
    Open();
    port.SendControlChange(1, 2, 3);
    EXPECT_FALSE(port.ReportError());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OutPortTest, ClosingTwiceClosesTheHandleOnce) {
    Open();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.deviceId(), 0);
    port.Close();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // 0 is a valid device, so a closed port is marked with -1.
    EXPECT_EQ(port.deviceId(), -1);
    EXPECT_EQ(CallKinds(), std::vector<MidiCall>{MidiCall::kOutClose});
}

TEST_F(OutPortTest, DestructorClosesAnOpenPort) {
    const platform::MidiOutHandle handle = midi.NewOutHandle();
    {
        // The inner block ends the port's life before the record is read, so the close can only
        // come from the destructor.
        CMidiOutPort scoped;
        scoped.Attach(handle, 1, "Out");
    }
    ASSERT_EQ(midi.calls().size(), 1u);
    EXPECT_EQ(midi.calls()[0].call, MidiCall::kOutClose);
    EXPECT_EQ(midi.calls()[0].handle, static_cast<std::uintptr_t>(handle));
}

TEST_F(OutPortTest, AGoneDeviceShowsOneBoxAndClosesThePortAtAnyStep) {
    const std::uint8_t sysex[] = {0xF0, 0x43, 0xF7};
    for (const MidiCall step :
         {MidiCall::kOutPrepareHeader, MidiCall::kOutLongMessage, MidiCall::kOutUnprepareHeader}) {
        midi.Forget();
        boxes.Forget();
        // Opened anew in each round, because a missing device closes the port, unlike the other
        // failures of a long message.
        Open();
        midi.QueueResult(step, MidiResult::kNoDevice);
        EXPECT_EQ(port.SendLongMessage(sysex, 3), 0);
        EXPECT_FALSE(port.IsOpen());
        // Whichever step found the device gone, closing the handle comes last.
        EXPECT_EQ(CallKinds().back(), MidiCall::kOutClose);
        // The sends that follow are quiet.
        EXPECT_EQ(port.SendLongMessage(sysex, 3), 0);
        port.SendControlChange(1, 2, 3);
        // Still one box after the two further sends: the closed port returns early and has no
        // error to show.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "The MIDI device is not connected.");
        EXPECT_EQ(boxes.shown()[0].caption, "MIDI Out Error");
    }
}

TEST_F(OutPortTest, OpenTakesTheDeviceWithItsListedName) {
    midi.AddOutDevice("A");
    midi.AddOutDevice("Synth B");
    ASSERT_TRUE(port.Open(1));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.deviceId(), 1);
    EXPECT_EQ(port.name(), "Synth B");
    const std::vector<platform::RecordedMidiCall>& calls = midi.calls();
    // These are calls 0 and 1. The control change becomes call 2, which puts the close made by the
    // second open at index 3.
    ASSERT_EQ(CallKinds(), (std::vector<MidiCall>{MidiCall::kOutDeviceCaps, MidiCall::kOutOpen}));
    EXPECT_EQ(calls[1].device, 1u);

    // The port sends on the handle it was given, and a second open closes it first.
    port.SendControlChange(7, 100, 0);
    // Copied now, as the second open gives the port another handle.
    const std::uintptr_t first = calls[1].handle;
    EXPECT_EQ(midi.calls().back().handle, first);
    ASSERT_TRUE(port.Open(0));
    EXPECT_EQ(port.name(), "A");
    EXPECT_EQ(midi.calls()[3].call, MidiCall::kOutClose);
    EXPECT_EQ(midi.calls()[3].handle, first);
}

TEST_F(OutPortTest, AFailedOpenLeavesThePortClosedWithTheReason) {
    midi.AddOutDevice("A");
    EXPECT_FALSE(port.Open(1));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.deviceId(), -1);
    // Queued only after the first failure, which comes from an index past the single device. This
    // one lets the device be found and fails at the open, and its reason is the one reported
    // below.
    midi.QueueResult(MidiCall::kOutOpen, MidiResult::kAllocated);
    EXPECT_FALSE(port.Open(0));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.ReportError());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The MIDI device is already in use.");
}

TEST_F(OutPortTest, DeviceCountComesFromTheOutputDevices) {
    midi.AddOutDevice("A");
    midi.AddOutDevice("B");
    midi.AddInDevice("C");
    // Two outputs and one input, so a count from the wrong side would give 1.
    EXPECT_EQ(port.GetDeviceCount(), 2u);
}

}  // namespace
