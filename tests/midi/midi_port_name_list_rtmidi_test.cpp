#include <gtest/gtest.h>

#include <filesystem>

#include "midi/midi_port_name_list.h"
#include "platform/midi_factory.h"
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
        platform::InstallMidi(nullptr);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    if (std::filesystem::exists("/dev/snd/seq")) {
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    }
    EXPECT_EQ(inputs, 0u);
    EXPECT_EQ(outputs, 0u);
}

}  // namespace
