#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/message_box_scripted.h"
#include "platform/midi_factory.h"
#include "platform/midi_rtmidi.h"
#include "scoped_variable.h"

// A test against the private JACK server that the CTest fixture midi_jack_server runs (named
// TARROW_JACK_SERVER): the RtMidi backend on JACK is installed, with scripted message boxes. The
// test is skipped, with the reason, where no such server runs.
class JackMidiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.emplace("JACK_DEFAULT_SERVER", TARROW_JACK_SERVER);
        api_.emplace(platform::kMidiApiVariable, "jack");
        if (platform::ChooseMidiApi() != platform::MidiApi::kJack) {
            GTEST_SKIP() << "no JACK server named " << TARROW_JACK_SERVER
                         << " runs; ctest starts one with the fixture midi_jack_server "
                            "(tests/support/midi_jack_server.sh), which needs jackd (jackd2)";
        }
        midi = std::make_unique<platform::RtMidiSystem>(platform::MidiApi::kJack);
        platform::InstallMidi(midi.get());
        platform::InstallMessageBoxes(&boxes);
    }
    void TearDown() override {
        platform::InstallMessageBoxes(nullptr);
        platform::InstallMidi(nullptr);
        midi.reset();
        api_.reset();
        server_.reset();
    }

    // The index of the output (or input) device with that name, or -1.
    static int OutDeviceNamed(const std::string& name) { return DeviceNamed(name, true); }
    static int InDeviceNamed(const std::string& name) { return DeviceNamed(name, false); }

    std::unique_ptr<platform::RtMidiSystem> midi;
    platform::ScriptedMessageBoxes boxes;

  private:
    static int DeviceNamed(const std::string& name, bool output) {
        platform::MidiSystem& system = platform::Midi();
        const unsigned count = output ? system.OutDeviceCount() : system.InDeviceCount();
        for (unsigned device = 0; device < count; ++device) {
            platform::MidiDeviceCaps caps;
            const platform::MidiResult result =
                output ? system.OutDeviceCaps(device, caps) : system.InDeviceCaps(device, caps);
            if (result == platform::MidiResult::kNoError && caps.productName == name) {
                return static_cast<int>(device);
            }
        }
        return -1;
    }

    std::optional<testing_support::ScopedVariable> server_;
    std::optional<testing_support::ScopedVariable> api_;
};
