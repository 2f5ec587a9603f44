/*
 * Carries messages between an instrument and the program's listeners. Outgoing, a subclass's Build
 * method makes hex text, SendText turns it into bytes and SendBytes passes them to midiOut.
 * Incoming, ReceiveInput empties the input ports through ProcessReceived; ProcessBytes makes a
 * record of each message and Dispatch hands it round. ReloadBanks reads the shared database and
 * dataFolder, so both must be set before it runs.
 */
#include "device/midi_device.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "platform/files.h"
#include "sysex/byte_buffer.h"
#include "sysex/hex_text.h"

namespace {

// BuildBulkDump supplies the arguments in the order of the placeholders: the address for %B3, then
// the data text for %s.
constexpr const char* kBulkDumpTemplate = "N 0n M #2 %B3 %s X4";
constexpr int32_t kAddressMask = 0xFFFFFF;
constexpr uint8_t kEndOfExclusive = 0xF7;
constexpr int32_t kNoAddress = -1;

const char* const kStatusTexts[] = {"Not connected", "Midi out opened", "Midi ports opened"};

}  // namespace

std::string GetAppDataFolder() {
    return platform::AppDataFolder();
}

CMidiDevice::CMidiDevice() = default;

CMidiDevice::~CMidiDevice() {
    // The ports close while every other member still exists; members are destroyed only after this
    // body ends.
    midiIn.Close();
    midiOut.Close();
    controllerIn1.Close();
    controllerIn2.Close();
}

void CMidiDevice::RequestParameter(const CParameterInfo& param) {
    if (param.MessageAddress() == kNoAddress) {
        return;
    }
    SendText(BuildParameterRequest(param));
}

void CMidiDevice::SetParameter(const CParameterInfo& param, int32_t value, bool echo) {
    const std::string text = BuildParameterChange(param, value);
    // The result is not consulted, so the change is recorded and echoed even when the output is
    // closed.
    SendText(text);
    RecordToFile(text);
    if (echo && sink != nullptr) {
        sink->ShowStatus(text, CMidiDeviceSink::kSentMessage);
    }
}

void CMidiDevice::SelectPatch(CPatchCursor cursor, int32_t channel) {
    midiOut.SendProgramChange(cursor.bank.msb, cursor.bank.lsb, cursor.program, channel);
}

void CMidiDevice::ReloadBanks() {
    // Bank pointers taken from either list before this call are no longer valid after it.
    voiceBanks.Rebuild(database, dataFolder, "VOICES");
    performanceBanks.Rebuild(database, dataFolder, "PERFORMANCES");
}

void CMidiDevice::OnMessage(const CSysExMessage&) {}

int32_t CMidiDevice::QueryText(const std::string&, int32_t) {
    return 0;
}

std::string CMidiDevice::BuildSysExList(std::string_view sysexTemplate,
                                        std::span<const SysExArgument> arguments) const {
    const SysExIdentity identity{manufacturerId, modelIdText, deviceNumber};
    return ExpandSysExTemplate(identity, sysexTemplate, arguments);
}

std::string CMidiDevice::SysExHeaderText() const {
    return ::SysExHeaderText(manufacturerId);
}

std::string CMidiDevice::SysExTailText() const {
    // Without the leading :: this method would call itself without end.
    return ::SysExTailText();
}

std::string CMidiDevice::BuildBulkDump(int32_t address, std::string_view data) const {
    // The mask keeps the low 24 bits: 0x01123456 becomes 0x123456.
    return BuildSysEx(kBulkDumpTemplate, address & kAddressMask, data);
}

int32_t CMidiDevice::SendText(std::string_view text) {
    uint8_t buffer[kMaxSendTextBytes] = {};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        // Trailing blanks end the text here; without this test they would add an empty token as
        // one more byte.
        if (i == text.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        // Tested before the store, so token 257 never lands past the buffer. Nothing has been sent
        // yet, since SendBytes runs only after the whole text is read.
        if (count == kMaxSendTextBytes) {
            return 0;  // a cut SysEx message would be corrupt on the wire
        }
        buffer[count++] = hex_text::TokenByte(text.substr(start, i - start));
    }
    return SendBytes(buffer, static_cast<int32_t>(count));
}

int32_t CMidiDevice::SendBytes(const uint8_t* bytes, int32_t count) {
    if (!midiOut.IsOpen() || count <= 0 || bytes == nullptr) {
        return 0;
    }
    const auto* f7 = static_cast<const uint8_t*>(
        std::memchr(bytes, kEndOfExclusive, static_cast<std::size_t>(count)));
    // The added 1 includes the F7 itself: for F0 01 F7 00 it sits at offset 2, so 3 bytes go out.
    const int32_t length = f7 != nullptr ? static_cast<int32_t>(f7 - bytes + 1) : count;
    return midiOut.SendLongMessage(bytes, length);
}

void CMidiDevice::RecordToFile(std::string_view text) {
    const CByteBuffer buffer(text);
    if (recordFile != nullptr && buffer.length() > 0) {
        recordFile->write(reinterpret_cast<const char*>(buffer.data()), buffer.length());
    }
}

void CMidiDevice::ProcessBytes(const uint8_t* bytes, int32_t count, bool capture) {
    std::unique_ptr<CSysExMessage> message = CreateMessage(bytes, count);
    // Unknown messages are neither captured nor dispatched. CreateMessage must return a record
    // here, as the pointer is used without a test.
    if (message->kind() == SysExKind::Unknown) {
        return;
    }
    // Capture comes before the dispatch, so listeners already find the record in capturedMessages.
    if (capture && std::find(captureAddresses.begin(), captureAddresses.end(),
                             message->address()) != captureAddresses.end()) {
        // The list keeps a record of its own, so a listener may clear it during the dispatch.
        capturedMessages.Append(CreateMessage(bytes, count));
    }
    Dispatch(*message);
}

void CMidiDevice::ReceiveInput() {
    // Without this guard, a listener that runs its own event loop would get newer messages while
    // still handling an older one.
    if (receiving_) {
        return;
    }
    receiving_ = true;
    ProcessReceived(midiIn, true);
    ProcessReceived(controllerIn1, false);
    ProcessReceived(controllerIn2, false);
    receiving_ = false;
}

void CMidiDevice::ProcessReceived(CMidiInPort& port, bool capture) {
    std::vector<std::vector<uint8_t>> messages;
    // Taken once into a local list, so a message that arrives during the loop waits for the next
    // call.
    port.TakeMessages(messages);
    for (const std::vector<uint8_t>& message : messages) {
        ProcessBytes(message.data(), static_cast<int32_t>(message.size()), capture);
    }
}

void CMidiDevice::Dispatch(const CSysExMessage& message) {
    if (dispatchEnabled) {
        OnMessage(message);
        // The size is read again on each pass, so a panel that appends to the list during its call
        // does not upset the loop, as it could with iterators.
        for (std::size_t i = 0; i < panels.size(); ++i) {
            panels[i]->Refresh(message);
        }
    }
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        receivers[i]->OnMessage(message);
    }
    if (sink != nullptr) {
        sink->OnMessage(message);
    }
}

void CMidiDevice::SetStatus(ConnectionState state) {
    // Recorded before the sink test, so a device without a sink still tracks its state.
    connectionState = state;
    if (sink == nullptr) {
        return;
    }
    // The state indexes the three texts directly, so the range test keeps kConnected and unlisted
    // values from reading outside the array.
    if (state >= kNotConnected && state <= kPortsOpened) {
        sink->ShowStatus(kStatusTexts[state], CMidiDeviceSink::kConnectionStatus);
    } else if (state == kConnected) {
        sink->ShowStatus(GetDeviceName() + " connected", CMidiDeviceSink::kConnectionStatus);
        // Called after the state and its text are set, so the sink can rely on both.
        sink->OnConnected();
    }
}

void CMidiDevice::CreateDataFolder(const std::string& name) {
    const std::string appData = GetAppDataFolder();
    if (appData.empty()) {
        // Cleared so that a path from an earlier call does not linger; CachePath then gives an
        // empty path too.
        dataFolder.clear();
        return;
    }
    const std::string quintara = appData + platform::kPathSeparator + "Quintara";
    const std::string framework = quintara + platform::kPathSeparator + "CMidiDevice";
    // On a fresh account the application-data folder itself may be missing.
    platform::CreateFolders(appData);
    // Parents come before children, as each of these calls adds one level.
    platform::CreateFolder(quintara);
    platform::CreateFolder(framework);
    dataFolder = framework + platform::kPathSeparator + name;
    platform::CreateFolder(dataFolder);
}
