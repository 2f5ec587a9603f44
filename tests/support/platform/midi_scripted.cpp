/*
 * Plays the MIDI system for tests without any hardware. Calls that return a result go through
 * Answer, which logs them and takes the next scripted result for that kind of call; InTakeReceived
 * is the exception. Caps and Open add the device checks on top and complete the log entry Answer
 * has just made. Handles come from one counter shared by inputs and outputs, so a value identifies
 * a single port in the log and in received_.
 */
#include "platform/midi_scripted.h"

namespace platform {

namespace {

std::uintptr_t Value(MidiOutHandle handle) {
    return static_cast<std::uintptr_t>(handle);
}
std::uintptr_t Value(MidiInHandle handle) {
    return static_cast<std::uintptr_t>(handle);
}

// Copies the bytes, so the log keeps what the buffer held at the time of the call even if the
// caller reuses it. The whole bufferLength is taken, and a null data pointer gives an empty list.
std::vector<std::uint8_t> HeaderBytes(const MidiHeader& header) {
    if (header.data == nullptr) {
        return {};
    }
    return std::vector<std::uint8_t>(header.data, header.data + header.bufferLength);
}

}  // namespace

// Results line up behind those already queued for the same kind of call. Queueing kNoError twice
// and then a failure makes the third such call fail; a times of 0 or less queues nothing.
void ScriptedMidiSystem::QueueResult(MidiCall call, MidiResult result, int times) {
    for (int i = 0; i < times; ++i) {
        scripts_[call].push_back(result);
    }
}

// The call is logged before its result is known, so failed calls appear in calls() too. The device
// number is logged as 0, and callers that have one fill it in afterwards.
MidiResult ScriptedMidiSystem::Answer(MidiCall call, std::uintptr_t handle,
                                      std::vector<std::uint8_t> bytes) {
    calls_.push_back({call, handle, 0, std::move(bytes)});
    std::deque<MidiResult>& script = scripts_[call];
    if (script.empty()) {
        return MidiResult::kNoError;
    }
    const MidiResult result = script.front();
    script.pop_front();
    return result;
}

MidiResult ScriptedMidiSystem::Caps(MidiCall call, const std::vector<std::string>& names,
                                    unsigned device, MidiDeviceCaps& caps) {
    MidiResult result = Answer(call, 0);
    // Answer has just appended this call's entry, so back() is that entry; nothing may be logged
    // in between.
    calls_.back().device = device;
    // A scripted failure wins over the range check. With two names, device 1 is the last good one
    // and device 2 gives kBadDeviceId.
    if (result == MidiResult::kNoError && device >= names.size()) {
        result = MidiResult::kBadDeviceId;
    }
    caps.productName = result == MidiResult::kNoError ? names[device] : kUndefinedName;
    return result;
}

MidiResult ScriptedMidiSystem::Open(MidiCall call, std::size_t devices, unsigned device) {
    MidiResult result = Answer(call, 0);
    calls_.back().device = device;
    if (result == MidiResult::kNoError && device >= devices) {
        result = MidiResult::kBadDeviceId;
    }
    // The counter moves only on success. A failed open therefore keeps handle 0 in the log, and
    // the callers read lastHandle_ only after kNoError.
    if (result == MidiResult::kNoError) {
        calls_.back().handle = ++lastHandle_;
    }
    return result;
}

// The handle need not come from an open: chunks are filed under its value and wait there until
// InTakeReceived asks for the same value.
void ScriptedMidiSystem::Receive(MidiInHandle handle, std::vector<std::uint8_t> chunk) {
    received_[Value(handle)].push_back(std::move(chunk));
}

// Logged directly instead of through Answer, because a count has no result to script; results
// queued for this kind of call are not used.
unsigned ScriptedMidiSystem::OutDeviceCount() {
    calls_.push_back({MidiCall::kOutDeviceCount, 0, 0, {}});
    return static_cast<unsigned>(outNames_.size());
}

MidiResult ScriptedMidiSystem::OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return Caps(MidiCall::kOutDeviceCaps, outNames_, device, caps);
}

MidiResult ScriptedMidiSystem::OutOpen(unsigned device, MidiOutHandle& handle) {
    const MidiResult result = Open(MidiCall::kOutOpen, outNames_.size(), device);
    // On failure the caller's handle is left untouched.
    if (result == MidiResult::kNoError) {
        handle = MidiOutHandle{lastHandle_};
    }
    return result;
}

MidiResult ScriptedMidiSystem::OutShortMessage(MidiOutHandle handle, std::uint32_t message) {
    return Answer(MidiCall::kOutShortMessage, Value(handle), ShortMessageBytes(message));
}

MidiResult ScriptedMidiSystem::OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) {
    return Answer(MidiCall::kOutPrepareHeader, Value(handle), HeaderBytes(header));
}

MidiResult ScriptedMidiSystem::OutLongMessage(MidiOutHandle handle, MidiHeader& header) {
    return Answer(MidiCall::kOutLongMessage, Value(handle), HeaderBytes(header));
}

MidiResult ScriptedMidiSystem::OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) {
    return Answer(MidiCall::kOutUnprepareHeader, Value(handle), HeaderBytes(header));
}

MidiResult ScriptedMidiSystem::OutClose(MidiOutHandle handle) {
    return Answer(MidiCall::kOutClose, Value(handle));
}

unsigned ScriptedMidiSystem::InDeviceCount() {
    calls_.push_back({MidiCall::kInDeviceCount, 0, 0, {}});
    return static_cast<unsigned>(inNames_.size());
}

MidiResult ScriptedMidiSystem::InDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return Caps(MidiCall::kInDeviceCaps, inNames_, device, caps);
}

MidiResult ScriptedMidiSystem::InOpen(unsigned device, MidiInHandle& handle) {
    const MidiResult result = Open(MidiCall::kInOpen, inNames_.size(), device);
    if (result == MidiResult::kNoError) {
        handle = MidiInHandle{lastHandle_};
    }
    return result;
}

MidiResult ScriptedMidiSystem::InStart(MidiInHandle handle) {
    return Answer(MidiCall::kInStart, Value(handle));
}

// Appends to chunks without clearing it, in the order Receive was called. No script is consulted,
// so this reports kNoError even when nothing is waiting.
MidiResult ScriptedMidiSystem::InTakeReceived(MidiInHandle handle,
                                              std::vector<std::vector<std::uint8_t>>& chunks) {
    auto found = received_.find(Value(handle));
    if (found == received_.end()) {
        return MidiResult::kNoError;
    }
    for (std::vector<std::uint8_t>& chunk : found->second) {
        chunks.push_back(std::move(chunk));
    }
    // The chunks have been moved from, so the entry must go; a second call then finds nothing.
    received_.erase(found);
    return MidiResult::kNoError;
}

MidiResult ScriptedMidiSystem::InReset(MidiInHandle handle) {
    return Answer(MidiCall::kInReset, Value(handle));
}

MidiResult ScriptedMidiSystem::InStop(MidiInHandle handle) {
    return Answer(MidiCall::kInStop, Value(handle));
}

// The header is ignored, so this entry carries no bytes, unlike the one for an output header.
MidiResult ScriptedMidiSystem::InUnprepareHeader(MidiInHandle handle, MidiHeader&) {
    return Answer(MidiCall::kInUnprepareHeader, Value(handle));
}

MidiResult ScriptedMidiSystem::InClose(MidiInHandle handle) {
    return Answer(MidiCall::kInClose, Value(handle));
}

}  // namespace platform
