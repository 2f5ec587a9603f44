/*
 * Answers as a machine without MIDI would, and keeps no state. Both counts are 0, so calls that
 * take a device number fail with kBadDeviceId, and since no open hands out a handle, calls that
 * take one fail with kInvalidHandle. Only ErrorText and Sleep do real work.
 */
#pragma once

// The MIDI backend of a program without MIDI: no devices, no handles, nothing sent.

#include "platform/midi.h"

namespace platform {

class NullMidiSystem : public MidiSystem {
  public:
    unsigned OutDeviceCount() override { return 0; }
    // The caps are left as the caller passed them.
    MidiResult OutDeviceCaps(unsigned, MidiDeviceCaps&) override {
        return MidiResult::kBadDeviceId;
    }
    // Writes no handle, so the caller must check the result before using its variable.
    MidiResult OutOpen(unsigned, MidiOutHandle&) override { return MidiResult::kBadDeviceId; }
    MidiResult OutShortMessage(MidiOutHandle, std::uint32_t) override {
        return MidiResult::kInvalidHandle;
    }
    // The header's flags stay unchanged, so it does not become prepared.
    MidiResult OutPrepareHeader(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutLongMessage(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutUnprepareHeader(MidiOutHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult OutClose(MidiOutHandle) override { return MidiResult::kInvalidHandle; }

    unsigned InDeviceCount() override { return 0; }
    MidiResult InDeviceCaps(unsigned, MidiDeviceCaps&) override { return MidiResult::kBadDeviceId; }
    MidiResult InOpen(unsigned, MidiInHandle&) override { return MidiResult::kBadDeviceId; }
    MidiResult InStart(MidiInHandle) override { return MidiResult::kInvalidHandle; }
    // Leaves the caller's chunks untouched, so a polling loop sees an error and not an empty
    // delivery.
    MidiResult InTakeReceived(MidiInHandle, std::vector<std::vector<std::uint8_t>>&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult InReset(MidiInHandle) override { return MidiResult::kInvalidHandle; }
    MidiResult InStop(MidiInHandle) override { return MidiResult::kInvalidHandle; }
    MidiResult InUnprepareHeader(MidiInHandle, MidiHeader&) override {
        return MidiResult::kInvalidHandle;
    }
    MidiResult InClose(MidiInHandle) override { return MidiResult::kInvalidHandle; }

    std::string ErrorText(MidiResult result) override { return DescribeMidiResult(result); }
    void Sleep(unsigned milliseconds) override;
};

}  // namespace platform
