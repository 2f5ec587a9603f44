/*
 * Builds port name lists over a MIDI system from the platform layer and checks that neither stream
 * receives a single character. Output capture starts before a system is constructed and is read
 * after it is destroyed, so messages from start-up and shutdown count too. The name lists take no
 * system argument and work through the installed one, which the fixture clears again after each
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "midi/midi_port_name_list.h"
#include "platform/midi_factory.h"
#include "platform/midi_rtmidi.h"
#include "scoped_variable.h"

namespace {

class RtMidiNameListTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::InstallMidi(nullptr); }
};

TEST_F(RtMidiNameListTest, BuildsNameListsWithoutPrintingAnything) {
    const testing_support::ScopedVariable api(platform::kMidiApiVariable, "alsa");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::size_t inputs = 0;
    std::size_t outputs = 0;
    {
        const std::unique_ptr<platform::MidiSystem> system = platform::CreateMidiSystem();
        platform::InstallMidi(system.get());
        inputs = CMidiPortNameList(MidiPortDirection::kInput).size();
        outputs = CMidiPortNameList(MidiPortDirection::kOutput).size();
        // InstallMidi got a raw pointer, so it is cleared while the unique_ptr still owns the
        // system; otherwise the installed pointer would dangle after the block.
        platform::InstallMidi(nullptr);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    // Zero ports can be expected only where there is no sequencer device. The silence checks come
    // first, so they count even when the test then skips.
    if (std::filesystem::exists("/dev/snd/seq")) {
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    }
    EXPECT_EQ(inputs, 0u);
    EXPECT_EQ(outputs, 0u);
}

// A JACK backend made when its server has gone (it stopped after the choice): the library's
// complaints stay unprinted and the backend has no devices and opens nothing.
TEST_F(RtMidiNameListTest, AJackBackendWithoutItsServerPrintsNothingAndOpensNothing) {
    // The process id gives each run its own server name: process 4321 asks for
    // tarrow-nowhere-4321.
    const std::string server = "tarrow-nowhere-" + std::to_string(getpid());
    const testing_support::ScopedVariable name("JACK_DEFAULT_SERVER", server.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        platform::RtMidiSystem system(platform::MidiApi::kJack);
        EXPECT_EQ(system.OutDeviceCount(), 0u);
        EXPECT_EQ(system.InDeviceCount(), 0u);
        platform::MidiOutHandle out{};
        platform::MidiInHandle in{};
        // With zero devices even index 0 is out of range, so both opens must report an error.
        EXPECT_NE(system.OutOpen(0, out), platform::MidiResult::kNoError);
        EXPECT_NE(system.InOpen(0, in), platform::MidiResult::kNoError);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
