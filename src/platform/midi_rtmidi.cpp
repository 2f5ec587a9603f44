#include "platform/midi_rtmidi.h"

#include <RtMidi.h>

#include <algorithm>
#include <vector>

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

// Set by RtMidi's error callback, which replaces its printing and throwing.
struct ErrorFlag {
    bool raised = false;
};

void NoteError(RtMidiError::Type, const std::string&, void* userData) {
    static_cast<ErrorFlag*>(userData)->raised = true;
}

template <typename Client>
unsigned CountPorts(Client* client, ErrorFlag& flag) {
    if (client == nullptr) {
        return 0;
    }
    try {
        flag.raised = false;
        const unsigned count = client->getPortCount();
        return flag.raised ? 0 : count;
    } catch (const RtMidiError&) {
        return 0;
    }
}

template <typename Client>
MidiResult PortName(Client* client, ErrorFlag& flag, unsigned device, MidiDeviceCaps& caps) {
    if (client == nullptr || device >= CountPorts(client, flag)) {
        return MidiResult::kBadDeviceId;
    }
    try {
        flag.raised = false;
        std::string name = client->getPortName(device);
        if (flag.raised) {
            return MidiResult::kError;
        }
        caps.productName = std::move(name);
        return MidiResult::kNoError;
    } catch (const RtMidiError&) {
        return MidiResult::kError;
    }
}

template <typename Client>
std::unique_ptr<Client> MakeClient(RtMidi::Api api, ErrorFlag& flag) {
    try {
        auto client = std::make_unique<Client>(api, "Tarrow");
        client->setErrorCallback(&NoteError, &flag);
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

}  // namespace

struct RtMidiSystem::Clients {
    ErrorFlag inFlag;
    ErrorFlag outFlag;
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
};

bool RtMidiSystem::Offers(MidiApi api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return api != MidiApi::kNone &&
           std::find(apis.begin(), apis.end(), LibraryApi(api)) != apis.end();
}

RtMidiSystem::RtMidiSystem(MidiApi api) : clients_(std::make_unique<Clients>()) {
    if (Offers(api)) {
        clients_->in = MakeClient<RtMidiIn>(LibraryApi(api), clients_->inFlag);
        clients_->out = MakeClient<RtMidiOut>(LibraryApi(api), clients_->outFlag);
    }
}

RtMidiSystem::~RtMidiSystem() = default;

unsigned RtMidiSystem::OutDeviceCount() {
    return CountPorts(clients_->out.get(), clients_->outFlag);
}

MidiResult RtMidiSystem::OutDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return PortName(clients_->out.get(), clients_->outFlag, device, caps);
}

unsigned RtMidiSystem::InDeviceCount() {
    return CountPorts(clients_->in.get(), clients_->inFlag);
}

MidiResult RtMidiSystem::InDeviceCaps(unsigned device, MidiDeviceCaps& caps) {
    return PortName(clients_->in.get(), clients_->inFlag, device, caps);
}

}  // namespace platform
