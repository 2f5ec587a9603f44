/*
 * Drives CMidiDevice through a minimal subclass on a scripted MIDI system and checks what it
 * sends, records and passes on. Outgoing calls land in the scripted system's log, which
 * LongMessages filters, while the hook, controls, receivers and sink append to one shared events
 * vector, so a single comparison proves both who was called and in what order. Each test gets a
 * new device with closed ports; one that needs output calls OpenOutput first, which also empties
 * the log. Incoming bytes skip the ports and enter through ProcessBytes.
 */
#include "device/midi_device.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scripted_midi_fixture.h"

namespace {

// The smallest concrete device: the base's behaviour with the factory it needs.
class BareDevice : public CMidiDevice {
  public:
    // Ignores the parameter, so whether a request goes out depends on the base class alone.
    std::string BuildParameterRequest(const CParameterInfo&) override { return request; }
    // Value 1 gives the data byte 01 and anything else 02, which lets a test tell two changes
    // apart by one byte.
    std::string BuildParameterChange(const CParameterInfo&, int32_t value) override {
        return value == 1 ? "F0 43 10 5C 20 00 05 01 F7" : "F0 43 10 5C 20 00 05 02 F7";
    }
    std::unique_ptr<CSysExMessage> CreateMessage(const uint8_t* bytes,
                                                 int32_t count) const override {
        auto message = std::make_unique<CSysExMessage>();
        message->SetData(bytes, count);
        return message;
    }
    int32_t QueryPair(int32_t, int32_t) override { return 0; }
    // The pointer starts null and is used here without a test, so events has to be set before the
    // first dispatch; SetUp does that.
    void OnMessage(const CSysExMessage&) override { events->push_back("hook"); }

    std::string request = "F0 43 30 5C 20 00 05 F7";
    std::vector<std::string>* events = nullptr;
};

// Puts the status kind before the text, so kind 0 with "Not connected" is logged as "status 0 Not
// connected" and a test can check both in one string.
class RecordingSink : public CMidiDeviceSink {
  public:
    explicit RecordingSink(std::vector<std::string>& events) : events_(events) {}
    void OnMessage(const CSysExMessage&) override { events_.push_back("sink"); }
    void OnConnected() override { events_.push_back("connected"); }
    void ShowStatus(const std::string& text, int kind) override {
        events_.push_back("status " + std::to_string(kind) + " " + text);
    }
    void OnMessagesReceived(const CPatchCursor&, CSysExMessageList&) override {}

  private:
    std::vector<std::string>& events_;
};

// Logs its name instead of the message, so two controls on one panel can be told apart and their
// order checked.
class NamedControl : public CMidiControl {
  public:
    NamedControl(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    void Refresh(const CSysExMessage&) override { events_.push_back(name_); }

  private:
    std::string name_;
    std::vector<std::string>& events_;
};

class NamedListener : public CMidiMessageListener {
  public:
    NamedListener(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    void OnMessage(const CSysExMessage&) override { events_.push_back(name_); }

  private:
    std::string name_;
    std::vector<std::string>& events_;
};

class DeviceBase : public ScriptedMidiTest {
  protected:
    // The ports are registered before the device is built because its constructor reads the name
    // lists; added afterwards they would come too late for that reading.
    void SetUp() override {
        ScriptedMidiTest::SetUp();
        midi.AddInDevice("In A");
        midi.AddInDevice("In B");
        midi.AddOutDevice("Out A");
        device = std::make_unique<BareDevice>();
        device->events = &events;
    }

    // Attaches a scripted handle directly instead of going through Open, then drops the calls
    // logged so far, so that a test sees only its own traffic.
    void OpenOutput() {
        device->midiOut.Attach(midi.NewOutHandle(), 0, "Out A");
        midi.Forget();
    }

    // Keeps the order of the log and leaves out short messages, opens and closes.
    std::vector<std::vector<uint8_t>> LongMessages() const {
        std::vector<std::vector<uint8_t>> sent;
        for (const auto& call : midi.calls()) {
            if (call.call == platform::MidiCall::kOutLongMessage) {
                sent.push_back(call.bytes);
            }
        }
        return sent;
    }

    // Declared ahead of device, so it is destroyed later and the device's pointer to it stays
    // valid to the end.
    std::vector<std::string> events;
    std::unique_ptr<BareDevice> device;
};

// A change of one byte: address 20 00 05, read as 0x200005, then the value 40 and the closing F7.
const std::vector<uint8_t> kChange = {0xF0, 0x43, 0x10, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};

TEST_F(DeviceBase, ConstructionReadsTheSystemsNamesAndOpensNothing) {
    EXPECT_EQ(device->GetDeviceName(), "");
    EXPECT_EQ(device->modelIdText, "");
    EXPECT_EQ(device->deviceNumber, 0);
    EXPECT_EQ(device->connectionState, CMidiDevice::kNotConnected);
    EXPECT_TRUE(device->dispatchEnabled);
    EXPECT_EQ(device->GetDataFolder(), "");
    EXPECT_EQ(device->inputNames.names(), (std::vector<std::string>{"In A", "In B"}));
    EXPECT_EQ(device->outputNames.names(), (std::vector<std::string>{"Out A"}));
    EXPECT_FALSE(device->midiOut.IsOpen());
    EXPECT_FALSE(device->midiIn.IsOpen());
    EXPECT_EQ(device->elements.Root().Name(), "");
}

// The result is the number of bytes sent: ten bytes with F7 in ninth place give 9, and the
// trailing 00 is dropped. Without an F7 the whole length goes out. A closed port, a zero length or
// a null pointer gives 0 and adds nothing to the log.
TEST_F(DeviceBase, SendBytesStopsAfterTheFirstF7) {
    std::vector<uint8_t> ten = kChange;
    ten.push_back(0x00);
    midi.Forget();
    EXPECT_EQ(device->SendBytes(ten.data(), 10), 0);  // closed port
    EXPECT_TRUE(midi.calls().empty());

    OpenOutput();
    EXPECT_EQ(device->SendBytes(ten.data(), 10), 9);
    const std::vector<uint8_t> noF7 = {0xF0, 0x43, 0x10};
    EXPECT_EQ(device->SendBytes(noF7.data(), 3), 3);
    EXPECT_EQ(device->SendBytes(noF7.data(), 0), 0);
    EXPECT_EQ(device->SendBytes(nullptr, 3), 0);
    EXPECT_EQ(LongMessages(), (std::vector<std::vector<uint8_t>>{kChange, noF7}));
}

// Each token becomes one byte: "zz" has no hex digits and gives 00, while "1ff" keeps its low
// eight bits, FF. Repeated blanks produce no byte, and text of blanks alone sends nothing. The 00
// after F7 is cut off just as in SendBytes, hence 9 and not 10.
TEST_F(DeviceBase, SendTextReadsBlankSeparatedHex) {
    OpenOutput();
    EXPECT_EQ(device->SendText("F0 43 10 5C 20  00 05 40 F7 00"), 9);
    EXPECT_EQ(device->SendText("f0 zz 1ff"), 3);
    EXPECT_EQ(device->SendText("   "), 0);
    // Only the blank separates: a tab stays inside its token, which reads up to the tab.
    EXPECT_EQ(device->SendText("F0\t43 F7"), 2);
    EXPECT_EQ(LongMessages(),
              (std::vector<std::vector<uint8_t>>{kChange, {0xF0, 0x00, 0xFF}, {0xF0, 0xF7}}));
}

// The limit is all or nothing: 256 tokens go out as one message, while a 257th makes the call
// return 0 with nothing sent, not a shortened message.
TEST_F(DeviceBase, SendTextRefusesMoreThan256Bytes) {
    OpenOutput();
    std::string text;
    for (int i = 0; i < 256; ++i) {
        text += "01 ";
    }
    EXPECT_EQ(device->SendText(text), 256);
    EXPECT_EQ(device->SendText(text + "F7"), 0);
    EXPECT_EQ(LongMessages().size(), 1u);
}

// Each value tried is stored, with or without a sink, but only 0 to 3 have a text: 7 and -1 change
// connectionState and add no event. State 3 puts the device name into its text and then calls
// OnConnected, so the six values yield five events.
TEST_F(DeviceBase, SetStatusShowsTheStateTexts) {
    device->SetStatus(CMidiDevice::kPortsOpened);
    EXPECT_EQ(device->connectionState, CMidiDevice::kPortsOpened);
    EXPECT_TRUE(events.empty());

    RecordingSink sink(events);
    device->sink = &sink;
    device->deviceName = "PLG150-AN";
    for (int32_t value : {0, 1, 2, 3, 7, -1}) {
        const auto state = static_cast<CMidiDevice::ConnectionState>(value);
        device->SetStatus(state);
        EXPECT_EQ(device->connectionState, state);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"status 0 Not connected", "status 0 Midi out opened",
                                        "status 0 Midi ports opened",
                                        "status 0 PLG150-AN connected", "connected"}));
}

TEST_F(DeviceBase, DispatchOrderAndTheDispatchFlag) {
    RecordingSink sink(events);
    NamedControl first("control 1", events);
    NamedControl second("control 2", events);
    // What matters is only whether window is set; the int is never read.
    auto window = std::make_shared<int>(0);
    CMidiPanel shown;
    shown.window = window;
    shown.enabled = true;
    shown.controls = {&first, &second};
    CMidiPanel disabled = shown;
    disabled.enabled = false;
    CMidiPanel closed = shown;
    closed.window.reset();
    NamedListener receiver("receiver", events);
    device->sink = &sink;
    // All three panels hold the same two controls, so serving the disabled or the closed one would
    // show up as repeated names.
    device->panels = {&disabled, &shown, &closed};
    device->receivers = {&receiver};

    device->ProcessBytes(kChange.data(), static_cast<int32_t>(kChange.size()), false);
    EXPECT_EQ(events,
              (std::vector<std::string>{"hook", "control 1", "control 2", "receiver", "sink"}));

    events.clear();
    // The flag silences the device's own hook and the panels; receivers and the sink are still
    // served.
    device->dispatchEnabled = false;
    device->ProcessBytes(kChange.data(), static_cast<int32_t>(kChange.size()), false);
    EXPECT_EQ(events, (std::vector<std::string>{"receiver", "sink"}));
}

TEST_F(DeviceBase, ListenersMayDetachWhileBeingCalled) {
    // A receiver that removes itself: the walk re-reads the list and never runs past its end.
    class SelfRemoving : public CMidiMessageListener {
      public:
        explicit SelfRemoving(CMidiDevice& device) : device_(device) {}
        void OnMessage(const CSysExMessage&) override { device_.receivers.clear(); }

      private:
        CMidiDevice& device_;
    };
    SelfRemoving remover(*device);
    NamedListener later("later", events);
    // The first receiver empties the whole list, so a walk that relied on the size or an iterator
    // from its start would run past the end. The second must stay unheard.
    device->receivers = {&remover, &later};
    // Keeps the hook quiet, so any event at all would come from the second receiver.
    device->dispatchEnabled = false;
    device->ProcessBytes(kChange.data(), static_cast<int32_t>(kChange.size()), false);
    EXPECT_TRUE(events.empty());
}

TEST_F(DeviceBase, UnknownBytesReachNoListener) {
    RecordingSink sink(events);
    device->sink = &sink;
    // Differs from kChange only in its third byte, 01 instead of 10, and that alone keeps it from
    // both the hook and the sink.
    const std::vector<uint8_t> deviceOne = {0xF0, 0x43, 0x01, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};
    device->ProcessBytes(deviceOne.data(), 9, true);
    EXPECT_TRUE(events.empty());
}

// A message is kept only if the last argument is true and its address is listed in
// captureAddresses. The dispatch depends on neither, so the hook runs for all three calls.
TEST_F(DeviceBase, CaptureKeepsMessagesAtCaptureAddresses) {
    device->ProcessBytes(kChange.data(), 9, true);
    EXPECT_EQ(device->capturedMessages.Count(), 0);  // no capture addresses
    device->captureAddresses = {0x100000, 0x200005};
    device->ProcessBytes(kChange.data(), 9, false);
    EXPECT_EQ(device->capturedMessages.Count(), 0);  // capture off
    device->ProcessBytes(kChange.data(), 9, true);
    ASSERT_EQ(device->capturedMessages.Count(), 1);
    EXPECT_EQ(device->capturedMessages.At(0).address(), 0x200005);
    EXPECT_EQ(std::count(events.begin(), events.end(), "hook"), 3);
}

TEST_F(DeviceBase, AListenerMayClearTheCapturedMessagesDuringTheDispatch) {
    // Sees the new record in the list, then clears the list before the sink's turn.
    class Clearing : public CMidiMessageListener {
      public:
        explicit Clearing(CMidiDevice& device) : device_(device) {}
        void OnMessage(const CSysExMessage&) override {
            seen = device_.capturedMessages.Count();
            device_.capturedMessages.Clear();
        }
        int32_t seen = 0;

      private:
        CMidiDevice& device_;
    };
    class TextSink : public RecordingSink {
      public:
        using RecordingSink::RecordingSink;
        void OnMessage(const CSysExMessage& message) override { heard = message.ToHexText(); }
        std::string heard;
    };
    Clearing clearing(*device);
    TextSink sink(events);
    device->receivers = {&clearing};
    device->sink = &sink;
    device->captureAddresses = {0x200005};
    device->ProcessBytes(kChange.data(), 9, true);
    EXPECT_EQ(clearing.seen, 1);
    EXPECT_EQ(device->capturedMessages.Count(), 0);
    // All nine bytes are intact although the list was cleared one step earlier, so the message
    // handed to listeners must not depend on its entry in capturedMessages.
    EXPECT_EQ(sink.heard, "F0 43 10 5C 20 00 05 40 F7");
}

// A base address of -1 stands for no address and stops the request before it is sent. The request
// text is the same for both parameters, so only this check explains why one message goes out and
// not two.
TEST_F(DeviceBase, RequestParameterNeedsAnAddress) {
    OpenOutput();
    CParameterInfo unset;
    unset.baseAddress = -1;
    device->RequestParameter(unset);
    EXPECT_TRUE(LongMessages().empty());
    CParameterInfo set;
    set.baseAddress = 0x200000;
    set.offset = 5;
    device->RequestParameter(set);
    EXPECT_EQ(LongMessages().size(), 1u);
}

// Recording needs neither port nor sink: each of the three calls writes its 9 raw bytes, 27 in
// all. The status echo, kind 1, takes both a sink and a true last argument, so only the second
// call is shown. Only the two calls after OpenOutput reach the port.
TEST_F(DeviceBase, SetParameterSendsRecordsAndEchoes) {
    std::ostringstream record;
    device->recordFile = &record;
    CParameterInfo param;
    device->SetParameter(param, 1, true);  // closed port, no sink: still recorded
    RecordingSink sink(events);
    device->sink = &sink;
    OpenOutput();
    device->SetParameter(param, 2, true);
    device->SetParameter(param, 1, false);
    // The length is passed explicitly because the bytes contain 00, at which a plain C string
    // would end.
    EXPECT_EQ(record.str(), std::string("\xF0\x43\x10\x5C\x20\x00\x05\x01\xF7"
                                        "\xF0\x43\x10\x5C\x20\x00\x05\x02\xF7"
                                        "\xF0\x43\x10\x5C\x20\x00\x05\x01\xF7",
                                        27));
    EXPECT_EQ(events, (std::vector<std::string>{"status 1 F0 43 10 5C 20 00 05 02 F7"}));
    EXPECT_EQ(LongMessages().size(), 2u);
}

TEST_F(DeviceBase, SelectPatchSendsBankAndProgram) {
    OpenOutput();
    CPatchCursor cursor;
    // Bank 36 is 0x24 and travels in controller 0, the 2 in controller 32 (0x20), and the program
    // change comes after them. The order matters because a MIDI receiver applies a bank selection
    // at the next program change.
    cursor.bank = CBankAddress(36, 2, "USER");
    cursor.program = 5;
    device->SelectPatch(cursor, 3);
    EXPECT_EQ(ShortMessages(), (std::vector<std::vector<uint8_t>>{
                                   {0xB0, 0x00, 0x24}, {0xB0, 0x20, 0x02}, {0xC3, 0x05}}));
}

TEST_F(DeviceBase, DestructionClosesOpenPortsOnce) {
    OpenOutput();
    device->midiIn.Attach(midi.NewInHandle(), 0, "In A");
    // The closes happen in the destructor, so the log can be counted only after this; one is
    // expected for the output and one for the input.
    device.reset();
    int closes = 0;
    for (const auto& call : midi.calls()) {
        closes +=
            call.call == platform::MidiCall::kOutClose || call.call == platform::MidiCall::kInClose;
    }
    EXPECT_EQ(closes, 2);
}

}  // namespace
