#pragma once

// A MIDI backend for tests: fake devices, handles on request, every call recorded with the bytes
// it carried, results answered from a script, and a virtual clock for the waits.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/midi.h"

namespace platform {

enum class MidiCall {
    kOutDeviceCount,
    kOutDeviceCaps,
    kOutOpen,
    kOutShortMessage,
    kOutPrepareHeader,
    kOutLongMessage,
    kOutUnprepareHeader,
    kOutClose,
    kInDeviceCount,
    kInDeviceCaps,
    kInOpen,
    kInStart,
    kInReset,
    kInStop,
    kInUnprepareHeader,
    kInClose,
};

struct RecordedMidiCall {
    MidiCall call = MidiCall::kOutDeviceCount;
    // The handle's value for calls on a port, 0 otherwise.
    std::uintptr_t handle = 0;
    // The device number of a capability query or an open, 0 otherwise.
    unsigned device = 0;
    // A short message's wire bytes, or the bytes a long message's header points at.
    std::vector<std::uint8_t> bytes;
};

class ScriptedMidiSystem : public MidiSystem {
  public:
    void AddOutDevice(const std::string& productName) { outNames_.push_back(productName); }
    void AddInDevice(const std::string& productName) { inNames_.push_back(productName); }

    // Hands out a fresh handle, as opening a port would. Handles are never 0.
    MidiOutHandle NewOutHandle() { return MidiOutHandle{++lastHandle_}; }
    MidiInHandle NewInHandle() { return MidiInHandle{++lastHandle_}; }

    // Queues a chunk as if the backend had received it on `handle`; InTakeReceived hands it out.
    void Receive(MidiInHandle handle, std::vector<std::uint8_t> chunk);

    // The next `times` calls of that kind answer `result` (queued behind earlier scripts); all
    // other calls that return a result succeed. A capability query scripted to fail fills the
    // name with kUndefinedName, standing for whatever a real driver leaves behind.
    void QueueResult(MidiCall call, MidiResult result, int times = 1);

    const std::vector<RecordedMidiCall>& calls() const { return calls_; }
    // The waits asked for, in order, in milliseconds; nothing really waits.
    const std::vector<unsigned>& waits() const { return waits_; }
    void Forget() {
        calls_.clear();
        waits_.clear();
    }

    static constexpr const char* kUndefinedName = "\x7F?undefined?";

    unsigned OutDeviceCount() override;
    MidiResult OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    // Opens with a fresh handle: a device that was added, unless the script says otherwise.
    MidiResult OutOpen(unsigned device, MidiOutHandle& handle) override;
    MidiResult OutShortMessage(MidiOutHandle handle, std::uint32_t message) override;
    MidiResult OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutLongMessage(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) override;
    MidiResult OutClose(MidiOutHandle handle) override;

    unsigned InDeviceCount() override;
    MidiResult InDeviceCaps(unsigned device, MidiDeviceCaps& caps) override;
    MidiResult InOpen(unsigned device, MidiInHandle& handle) override;
    MidiResult InStart(MidiInHandle handle) override;
    // Not recorded (a program polls it); answers the chunks given to Receive for the handle.
    MidiResult InTakeReceived(MidiInHandle handle,
                              std::vector<std::vector<std::uint8_t>>& chunks) override;
    MidiResult InReset(MidiInHandle handle) override;
    MidiResult InStop(MidiInHandle handle) override;
    MidiResult InUnprepareHeader(MidiInHandle handle, MidiHeader& header) override;
    MidiResult InClose(MidiInHandle handle) override;

    std::string ErrorText(MidiResult result) override { return DescribeMidiResult(result); }
    void Sleep(unsigned milliseconds) override { waits_.push_back(milliseconds); }

  private:
    MidiResult Answer(MidiCall call, std::uintptr_t handle, std::vector<std::uint8_t> bytes = {});
    MidiResult Caps(MidiCall call, const std::vector<std::string>& names, unsigned device,
                    MidiDeviceCaps& caps);
    MidiResult Open(MidiCall call, std::size_t devices, unsigned device);

    std::vector<std::string> outNames_;
    std::vector<std::string> inNames_;
    std::uintptr_t lastHandle_ = 0;
    std::map<MidiCall, std::deque<MidiResult>> scripts_;
    std::vector<RecordedMidiCall> calls_;
    std::vector<unsigned> waits_;
    std::map<std::uintptr_t, std::vector<std::vector<std::uint8_t>>> received_;
};

}  // namespace platform
