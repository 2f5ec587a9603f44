/*
 * Checks the port name lists against a scripted MIDI system whose devices and call results each
 * test sets up in advance. A list does its queries while it is constructed, so devices and queued
 * results must be in place before that. The tests then compare the names, or the recorded calls,
 * with what the script implies.
 */
#include "midi/midi_port_name_list.h"

#include <gtest/gtest.h>

#include "scripted_midi_fixture.h"

namespace {

using platform::MidiCall;
using platform::MidiResult;
using Names = std::vector<std::string>;

using NameListTest = ScriptedMidiTest;

TEST_F(NameListTest, NoDevicesGiveEmptyLists) {
    EXPECT_TRUE(CMidiPortNameList(MidiPortDirection::kInput).names().empty());
    EXPECT_TRUE(CMidiPortNameList(MidiPortDirection::kOutput).names().empty());
}

TEST_F(NameListTest, EachListHoldsItsDirectionsNamesInDeviceOrder) {
    midi.AddInDevice("Keyboard A");
    midi.AddInDevice("Keyboard B");
    midi.AddOutDevice("PLG150-AN");
    EXPECT_EQ(CMidiPortNameList(MidiPortDirection::kInput).names(),
              (Names{"Keyboard A", "Keyboard B"}));
    EXPECT_EQ(CMidiPortNameList(MidiPortDirection::kOutput).names(), Names{"PLG150-AN"});
}

TEST_F(NameListTest, FailedCapabilityQueryGivesAnEmptyName) {
    midi.AddInDevice("First");
    midi.AddInDevice("Second");
    midi.AddOutDevice("Out");
    // Queued results are used in order for their kind of call: device 0 gets kNoError and keeps
    // "First", device 1 gets kNoDriver and becomes "". The failed device still takes its place, so
    // positions in the list go on matching device numbers.
    midi.QueueResult(MidiCall::kInDeviceCaps, MidiResult::kNoError);
    midi.QueueResult(MidiCall::kInDeviceCaps, MidiResult::kNoDriver);
    midi.QueueResult(MidiCall::kOutDeviceCaps, MidiResult::kError);
    EXPECT_EQ(CMidiPortNameList(MidiPortDirection::kInput).names(), (Names{"First", ""}));
    EXPECT_EQ(CMidiPortNameList(MidiPortDirection::kOutput).names(), Names{""});
}

TEST_F(NameListTest, AsksOnlyTheCountsAndCapabilitiesOfItsDirection) {
    midi.AddOutDevice("A");
    midi.AddOutDevice("B");
    CMidiPortNameList list(MidiPortDirection::kOutput);
    // The count is asked again before each step: count, device 0, count, device 1, and a last
    // count that ends the loop.
    EXPECT_EQ(CallKinds(),
              (std::vector<MidiCall>{MidiCall::kOutDeviceCount, MidiCall::kOutDeviceCaps,
                                     MidiCall::kOutDeviceCount, MidiCall::kOutDeviceCaps,
                                     MidiCall::kOutDeviceCount}));
    // Entry 3 is the second capability query, so it must name device 1.
    EXPECT_EQ(midi.calls()[3].device, 1u);
}

}  // namespace
