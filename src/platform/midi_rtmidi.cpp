/*
 * Turns handle-based MIDI calls into work on RtMidi connections. The constructor settles the API
 * and makes two clients that serve only to list ports. Each open then builds a connection of its
 * own and files it under a new number in outs_ or ins_, where later calls find it or answer
 * kInvalidHandle. Short and long messages both go through SendWhilePresent, which looks for the
 * destination before it sends. The maps, the handle counter and the clients have no lock here, so
 * calls on one object must not overlap.
 */
#include "platform/midi_rtmidi.h"

#include <RtMidi.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/midi_jack.h"
#include "platform/midi_rtmidi_client.h"
#include "platform/midi_rtmidi_in.h"
#include "platform/midi_rtmidi_out.h"

namespace platform {

namespace {

RtMidi::Api LibraryApi(MidiApi api) {
    switch (api) {
        case MidiApi::kAlsa:
            return RtMidi::LINUX_ALSA;
        case MidiApi::kJack:
            return RtMidi::UNIX_JACK;
        case MidiApi::kNone:
            break;
    }
    return RtMidi::RTMIDI_DUMMY;
}

std::uintptr_t Value(MidiOutHandle handle) {
    return static_cast<std::uintptr_t>(handle);
}
std::uintptr_t Value(MidiInHandle handle) {
    return static_cast<std::uintptr_t>(handle);
}

template <typename Client>
MidiResult Caps(Client* client, RtMidiErrorNote& note, unsigned device, MidiDeviceCaps& caps) {
    if (client == nullptr) {
        return MidiResult::kBadDeviceId;
    }
    return ListedPortName(*client, note, device, caps.productName);
}

}  // namespace

// The notes come before the clients because members are destroyed in reverse order: each client
// holds a pointer to its note for error callbacks and must go first.
struct RtMidiSystem::Clients {
    RtMidiErrorNote inNote;
    RtMidiErrorNote outNote;
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
};

bool RtMidiSystem::Offers(MidiApi api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    // kNone is ruled out first, because LibraryApi turns it into RTMIDI_DUMMY, which a build of
    // the library may contain.
    return api != MidiApi::kNone &&
           std::find(apis.begin(), apis.end(), LibraryApi(api)) != apis.end();
}

RtMidiSystem::RtMidiSystem(MidiApi api) : api_(api), clients_(std::make_unique<Clients>()) {
    if (!Offers(api)) {
        // With kNone set and the clients left null, both device counts are 0 and both opens fail
        // with kBadDeviceId.
        api_ = MidiApi::kNone;
        return;
    }
    if (api == MidiApi::kJack) {
        // jack_ stays null without a server, and OutOpen then answers kNoDriver.
        jack_ = JackProbe::Connect();
    }
    clients_->in = MakeRtMidiClient<RtMidiIn>(LibraryApi(api), clients_->inNote);
    clients_->out = MakeRtMidiClient<RtMidiOut>(LibraryApi(api), clients_->outNote);
}

// Defaulted here, where Clients, JackProbe and the connection types are complete. The outputs are
// destroyed before jack_, whose raw pointer they were opened with, because jack_ is declared
// earlier.
RtMidiSystem::~RtMidiSystem() = default;

unsigned RtMidiSystem::OutDeviceCount() {
    return clients_->out ? ListedPortCount(*clients_->out, clients_->outNote) : 0;
}

MidiResult RtMidiSystem::OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return Caps(clients_->out.get(), clients_->outNote, device, caps);
}

MidiResult RtMidiSystem::OutOpen(unsigned device, MidiOutHandle& handle) {
    if (api_ == MidiApi::kNone) {
        return MidiResult::kBadDeviceId;
    }
    // The server's cycles are watched from the first output on, not before.
    if (api_ == MidiApi::kJack && (!jack_ || !jack_->Watch())) {
        return MidiResult::kNoDriver;
    }
    std::unique_ptr<RtMidiOutConnection> connection;
    const MidiResult result =
        RtMidiOutConnection::Open(LibraryApi(api_), device, jack_.get(), connection);
    // On failure the caller's handle stays as it was and no number is used up.
    if (result != MidiResult::kNoError) {
        return result;
    }
    // One counter serves inputs and outputs and hands out 1 first, so 0 names no port and a closed
    // handle stays invalid instead of naming a newer port. After two outputs and one input, the
    // next handle is 4.
    handle = MidiOutHandle{++lastHandle_};
    outs_[Value(handle)] = std::move(connection);
    return MidiResult::kNoError;
}

RtMidiOutConnection* RtMidiSystem::FindOut(MidiOutHandle handle) {
    const auto found = outs_.find(Value(handle));
    return found == outs_.end() ? nullptr : found->second.get();
}

RtMidiInConnection* RtMidiSystem::FindIn(MidiInHandle handle) {
    const auto found = ins_.find(Value(handle));
    return found == ins_.end() ? nullptr : found->second.get();
}

// With a JACK probe the server is asked directly. Otherwise the ports are listed afresh and
// compared by name, because a port's number can shift when another device comes or goes. A failed
// listing counts as absent.
bool RtMidiSystem::DestinationPresent(const RtMidiOutConnection& connection) {
    if (jack_) {
        return jack_->PortExists(connection.destination());
    }
    if (!clients_->out) {
        return false;
    }
    const unsigned count = ListedPortCount(*clients_->out, clients_->outNote);
    for (unsigned port = 0; port < count; ++port) {
        std::string name;
        if (ListedPortName(*clients_->out, clients_->outNote, port, name) == MidiResult::kNoError &&
            name == connection.destination()) {
            return true;
        }
    }
    return false;
}

MidiResult RtMidiSystem::SendWhilePresent(MidiOutHandle handle, const std::uint8_t* bytes,
                                          std::size_t count) {
    RtMidiOutConnection* connection = FindOut(handle);
    if (connection == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    if (!DestinationPresent(*connection)) {
        return MidiResult::kNoDevice;
    }
    return connection->Send(bytes, count);
}

MidiResult RtMidiSystem::OutShortMessage(MidiOutHandle handle, std::uint32_t message) {
    const std::vector<std::uint8_t> bytes = ShortMessageBytes(message);
    if (bytes.empty()) {
        return FindOut(handle) == nullptr ? MidiResult::kInvalidHandle : MidiResult::kInvalidParam;
    }
    return SendWhilePresent(handle, bytes.data(), bytes.size());
}

MidiResult RtMidiSystem::OutPrepareHeader(MidiOutHandle handle, MidiHeader& header) {
    if (FindOut(handle) == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    if (header.data == nullptr || header.bufferLength == 0) {
        return MidiResult::kInvalidParam;
    }
    // The flag lives in the caller's header and names no handle, so OutLongMessage accepts the
    // header on any open output until OutUnprepareHeader clears it.
    header.flags |= kPreparedFlag;
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::OutLongMessage(MidiOutHandle handle, MidiHeader& header) {
    if (FindOut(handle) == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    if ((header.flags & kPreparedFlag) == 0) {
        return MidiResult::kUnprepared;
    }
    return SendWhilePresent(handle, header.data, header.bufferLength);
}

MidiResult RtMidiSystem::OutUnprepareHeader(MidiOutHandle handle, MidiHeader& header) {
    if (FindOut(handle) == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    header.flags &= ~kPreparedFlag;
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::OutClose(MidiOutHandle handle) {
    const auto found = outs_.find(Value(handle));
    if (found == outs_.end()) {
        return MidiResult::kInvalidHandle;
    }
    // Drain comes first, since erasing destroys the connection and could take waiting messages
    // with it. The erase runs whatever Drain answers, so the handle is invalid afterwards even
    // when an error is returned.
    const MidiResult drained = found->second->Drain();
    outs_.erase(found);
    return drained;
}

unsigned RtMidiSystem::InDeviceCount() {
    return clients_->in ? ListedPortCount(*clients_->in, clients_->inNote) : 0;
}

MidiResult RtMidiSystem::InDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return Caps(clients_->in.get(), clients_->inNote, device, caps);
}

MidiResult RtMidiSystem::InOpen(unsigned device, MidiInHandle& handle) {
    if (api_ == MidiApi::kNone) {
        return MidiResult::kBadDeviceId;
    }
    std::unique_ptr<RtMidiInConnection> connection;
    const MidiResult result = RtMidiInConnection::Open(LibraryApi(api_), device, connection);
    if (result != MidiResult::kNoError) {
        return result;
    }
    handle = MidiInHandle{++lastHandle_};
    ins_[Value(handle)] = std::move(connection);
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::InStart(MidiInHandle handle) {
    RtMidiInConnection* connection = FindIn(handle);
    if (connection == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    connection->Start();
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::InTakeReceived(MidiInHandle handle,
                                        std::vector<std::vector<std::uint8_t>>& chunks) {
    RtMidiInConnection* connection = FindIn(handle);
    if (connection == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    connection->Take(chunks);
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::InReset(MidiInHandle handle) {
    // Resetting is the same as stopping here: the connection stays in ins_, so the handle remains
    // valid until InClose.
    return InStop(handle);
}

MidiResult RtMidiSystem::InStop(MidiInHandle handle) {
    RtMidiInConnection* connection = FindIn(handle);
    if (connection == nullptr) {
        return MidiResult::kInvalidHandle;
    }
    connection->Stop();
    return MidiResult::kNoError;
}

MidiResult RtMidiSystem::InUnprepareHeader(MidiInHandle handle, MidiHeader&) {
    // Received data is handed out through InTakeReceived and not in headers, so there is nothing
    // to release and only the handle is checked.
    return FindIn(handle) == nullptr ? MidiResult::kInvalidHandle : MidiResult::kNoError;
}

MidiResult RtMidiSystem::InClose(MidiInHandle handle) {
    // Erasing destroys the connection, whose destructor cancels the callback and closes the port.
    // Take what was received before this, as the handle is unknown afterwards.
    return ins_.erase(Value(handle)) == 0 ? MidiResult::kInvalidHandle : MidiResult::kNoError;
}

void RtMidiSystem::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
