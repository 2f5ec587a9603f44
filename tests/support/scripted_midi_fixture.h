/*
 * Swaps the platform's MIDI system and message boxes for the scripted members of the fixture, and
 * reduces the recorded MIDI calls to plain vectors that a test can compare whole.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/message_box_scripted.h"
#include "platform/midi_scripted.h"

// Installs a scripted MIDI system and scripted message boxes for the length of a test.
class ScriptedMidiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::InstallMidi(&midi);
        platform::InstallMessageBoxes(&boxes);
    }
    // Takes the pointers back before the members they point at are destroyed with the fixture; a
    // derived class that overrides this must still call it.
    void TearDown() override {
        platform::InstallMidi(nullptr);
        platform::InstallMessageBoxes(nullptr);
    }

    std::vector<platform::MidiCall> CallKinds() const {
        std::vector<platform::MidiCall> kinds;
        for (const platform::RecordedMidiCall& call : midi.calls()) {
            kinds.push_back(call.call);
        }
        return kinds;
    }

    std::vector<std::vector<std::uint8_t>> ShortMessages() const {
        std::vector<std::vector<std::uint8_t>> messages;
        for (const platform::RecordedMidiCall& call : midi.calls()) {
            // Other calls are dropped; the messages keep their call order.
            if (call.call == platform::MidiCall::kOutShortMessage) {
                messages.push_back(call.bytes);
            }
        }
        return messages;
    }

    platform::ScriptedMidiSystem midi;
    platform::ScriptedMessageBoxes boxes;
};
