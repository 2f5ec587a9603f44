/*
 * Builds the device on the MIDI system that the platform's factory creates and requires silence:
 * no open port, no output text and no message box.
 */
#include <gtest/gtest.h>

#include "device/plg150an_device.h"
#include "platform/message_box_scripted.h"
#include "platform/midi_factory.h"

namespace {

TEST(Plg150AnOnRtMidi, ConstructionOpensNoPortSendsNothingAndPrintsNothing) {
    platform::ScriptedMessageBoxes boxes;
    platform::InstallMessageBoxes(&boxes);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        const std::unique_ptr<platform::MidiSystem> system = platform::CreateMidiSystem();
        // The scopes fix the order of teardown: the device goes first, then the installed pointer
        // is cleared, and the system itself is destroyed last, so the pointer never outlives it.
        platform::InstallMidi(system.get());
        {
            CPlg150AnDevice device;
            EXPECT_FALSE(device.midiOut.IsOpen());
            EXPECT_FALSE(device.midiIn.IsOpen());
            EXPECT_FALSE(device.controllerIn1.IsOpen());
            EXPECT_FALSE(device.controllerIn2.IsOpen());
            // Sending on the closed output is a quiet no-op.
            EXPECT_EQ(device.SendText("F0 43 10 5C 20 00 05 40 F7"), 0);
        }
        platform::InstallMidi(nullptr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(boxes.shown().empty());
    platform::InstallMessageBoxes(nullptr);
}

}  // namespace
