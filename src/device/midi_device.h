#pragma once

// The framework device: one MIDI instrument's identity, definition database and bank lists, MIDI
// ports, data folder, message factory, parameter messages, and the dispatch of the messages that
// reach it to its listeners.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"
#include "devdb/patch_cursor.h"
#include "device/element_tree.h"
#include "device/midi_device_sink.h"
#include "midi/midi_in_port.h"
#include "midi/midi_out_port.h"
#include "midi/midi_port_name_list.h"
#include "sysex/parameter_info.h"
#include "sysex/sysex_message_factory.h"
#include "sysex/sysex_message_list.h"
#include "sysex/sysex_template.h"

// The current user's application-data folder; empty text when the system gives none.
std::string GetAppDataFolder();

class CMidiDevice : public CSysExMessageFactory {
  public:
    // Connection states given to SetStatus.
    enum ConnectionState : int32_t {
        kNotConnected = 0,
        kOutputOpened = 1,
        kPortsOpened = 2,
        kConnected = 3,
    };

    // The most bytes SendText sends; a longer text is refused.
    static constexpr std::size_t kMaxSendTextBytes = 256;

    // Members with their initial values; the name lists read the system's MIDI devices, but no
    // port is opened and no folder created.
    CMidiDevice();
    // Closes the four ports; never frees a listener or the record file.
    ~CMidiDevice() override;
    CMidiDevice(const CMidiDevice&) = delete;
    CMidiDevice& operator=(const CMidiDevice&) = delete;

    // The message that asks the instrument for a parameter's value.
    virtual std::string BuildParameterRequest(const CParameterInfo& param) = 0;
    // The parameter-change message text for a parameter and a value.
    virtual std::string BuildParameterChange(const CParameterInfo& param, int32_t value) = 0;
    // Sends the request for a parameter whose address is set.
    virtual void RequestParameter(const CParameterInfo& param);
    // Sends a new value, records it to the record file and, with `echo`, shows it on the sink.
    virtual void SetParameter(const CParameterInfo& param, int32_t value, bool echo);
    // Bank select and program change for the cursor's patch on `channel`.
    virtual void SelectPatch(CPatchCursor cursor, int32_t channel);
    // Rebuilds the voice banks from "VOICES" and the performance banks from "PERFORMANCES".
    virtual void ReloadBanks();
    // A hook that Dispatch calls before the panels; does nothing here.
    virtual void OnMessage(const CSysExMessage& message);
    virtual int32_t QueryText(const std::string& text, int32_t value);
    virtual int32_t QueryPair(int32_t first, int32_t second) = 0;

    // Expands a template with this device's identity; the argument-list form.
    std::string BuildSysExList(std::string_view sysexTemplate,
                               std::span<const SysExArgument> arguments) const;

    // Expands a template with this device's identity; integers for %B, %b, %n and texts for %s.
    template <typename... Arguments>
    std::string BuildSysEx(std::string_view sysexTemplate, const Arguments&... arguments) const {
        const SysExArgument list[] = {SysExArgument(arguments)..., SysExArgument(int32_t{0})};
        return BuildSysExList(sysexTemplate, std::span(list, sizeof...(Arguments)));
    }

    std::string SysExHeaderText() const;
    std::string SysExTailText() const;

    // A bulk dump of `data` (hex text) for the low 24 bits of `address`, with byte count and
    // checksum.
    std::string BuildBulkDump(int32_t address, std::string_view data) const;

    // Sends hex text (blank-separated) up to its first F7. Returns the bytes sent, or 0 when the
    // output is closed, the text is empty or longer than kMaxSendTextBytes bytes, or sending
    // failed.
    int32_t SendText(std::string_view text);
    // Sends bytes up to and including the first F7 (all of them without one). Returns the bytes
    // sent, or 0.
    int32_t SendBytes(const uint8_t* bytes, int32_t count);
    // Appends the bytes of hex text to the record file, when one is set.
    void RecordToFile(std::string_view text);
    // Makes a record of bytes that reached the device and dispatches it when it is a bulk dump
    // or parameter change; with `capture`, a record at a capture address is first kept in
    // capturedMessages as a record of its own, so listeners may clear that list meanwhile.
    void ProcessBytes(const uint8_t* bytes, int32_t count, bool capture);
    // Takes the SysEx messages the input ports received whole and processes each as above:
    // midiIn's with capture, the controllers' without. For the UI thread only, from its loop (a
    // CMidiInputPump) or a program's own poll; a call made while a listener of an earlier call
    // still runs (a nested event loop) returns at once and leaves the messages for later.
    void ReceiveInput();
    // Hands a message to the hook and the panels (while dispatchEnabled), then to every
    // receiver and the sink. The caller keeps the message.
    void Dispatch(const CSysExMessage& message);
    // Records a connection state and shows its text on the sink; a state outside the four is
    // recorded and shows nothing.
    void SetStatus(ConnectionState state);

    // Creates <app data>/Quintara/CMidiDevice/<name> folder by folder and sets dataFolder to it;
    // a missing application-data folder is made first, with its missing parents, for its owner
    // alone. Without an application-data folder nothing is created and dataFolder is empty.
    void CreateDataFolder(const std::string& name);

    std::string GetDeviceName() const { return deviceName; }
    std::string GetDataFolder() const { return dataFolder; }

    CPatchBankList voiceBanks;
    CPatchBankList performanceBanks;
    CElementTree elements;
    CIniDatabase database;
    CMidiDeviceSink* sink = nullptr;  // borrowed
    CSysExMessageList capturedMessages;
    std::vector<int32_t> captureAddresses;
    std::vector<CMidiPanel*> panels;               // borrowed
    std::vector<CMidiMessageListener*> receivers;  // borrowed
    ConnectionState connectionState = kNotConnected;
    CMidiInPort midiIn;
    CMidiOutPort midiOut;
    CMidiInPort controllerIn1;
    CMidiInPort controllerIn2;
    CMidiPortNameList inputNames{MidiPortDirection::kInput};
    CMidiPortNameList outputNames{MidiPortDirection::kOutput};
    int32_t manufacturerId = 0;
    std::string deviceName;
    std::string modelIdText;
    int32_t deviceNumber = 0;
    bool dispatchEnabled = true;
    std::ostream* recordFile = nullptr;  // borrowed byte stream
    std::string dataFolder;

  private:
    void ProcessReceived(CMidiInPort& port, bool capture);

    bool receiving_ = false;
};
