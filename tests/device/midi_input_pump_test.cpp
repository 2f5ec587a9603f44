// Received MIDI input reaches the device on the thread that drains it: ReceiveInput, called by
// the pump's UI timer or a program's own poll.
#include "device/midi_input_pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/plg150an_device.h"
#include "platform/ui_scripted.h"
#include "scripted_midi_fixture.h"
#include "sysex/byte_buffer.h"
#include "sysex/sysex_message.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the address before it calls onMessage, so a callback that drains again finds the current
// message already listed. The callback may be left empty.
class AddressListener : public CMidiMessageListener {
  public:
    void OnMessage(const CSysExMessage& message) override {
        addresses.push_back(message.address());
        if (onMessage) {
            onMessage();
        }
    }
    std::vector<int32_t> addresses;
    std::function<void()> onMessage;
};

class DeviceInputTest : public ScriptedMidiTest {
  protected:
    // Each handle is taken from the last logged call straight after its Open, because the next
    // Open puts another call at the end. Input 0 becomes the instrument's port and input 1 the
    // first controller's.
    void SetUp() override {
        ScriptedMidiTest::SetUp();
        midi.AddInDevice("Synth");
        midi.AddInDevice("Keys");
        device = std::make_unique<CPlg150AnDevice>();
        device->receivers.push_back(&listener);
        ASSERT_TRUE(device->midiIn.Open(0));
        instrument = platform::MidiInHandle{midi.calls().back().handle};
        ASSERT_TRUE(device->controllerIn1.Open(1));
        keys = platform::MidiInHandle{midi.calls().back().handle};
    }
    // The device goes first, so its ports close before the base fixture tears itself down.
    void TearDown() override {
        device.reset();
        ScriptedMidiTest::TearDown();
    }

    Bytes Dump(int32_t address) const {
        const CByteBuffer bytes(device->BuildBulkDump(address, "01 02 03"));
        return Bytes(bytes.data(), bytes.data() + bytes.length());
    }

    AddressListener listener;
    std::unique_ptr<CPlg150AnDevice> device;
    platform::MidiInHandle instrument{};
    platform::MidiInHandle keys{};
};

TEST_F(DeviceInputTest, ReceiveInputProcessesTheWholeMessagesOfEveryInputInOrder) {
    const Bytes first = Dump(0x001000);
    // These are five of the dump's 14 bytes, without an F7, so 0x001000 must not turn up in the
    // results.
    midi.Receive(instrument, Bytes(first.begin(), first.begin() + 5));
    midi.Receive(instrument, {0x90, 0x40, 0x7F});  // breaks the dump off: dropped
    midi.Receive(instrument, Dump(0x001100));
    midi.Receive(keys, Dump(0x001200));
    // Both addresses are listed, so the second message can be missing from the capture only
    // because of the port it arrived on.
    device->captureAddresses = {0x001100, 0x001200};
    device->ReceiveInput();
    EXPECT_EQ(listener.addresses, (std::vector<int32_t>{0x001100, 0x001200}));
    // Only the instrument's messages are captured.
    ASSERT_EQ(device->capturedMessages.Count(), 1);
    EXPECT_EQ(device->capturedMessages.At(0).address(), 0x001100);

    // Handled messages have left the queue, so a second drain reports nothing new.
    device->ReceiveInput();
    EXPECT_EQ(listener.addresses.size(), 2u);
}

// Two messages wait when the outer call starts. During the first, 0x001200 arrives and the inner
// call returns without dispatching. The outer call goes on to 0x001100 and stops there, because it
// handles only what was waiting at its start; the newcomer needs a further call.
TEST_F(DeviceInputTest, ACallFromInsideADispatchLeavesTheRestForTheOuterCall) {
    midi.Receive(instrument, Dump(0x001000));
    midi.Receive(instrument, Dump(0x001100));
    int nested = 0;
    listener.onMessage = [&] {
        // A listener that runs a nested event loop, which drains again.
        if (nested++ == 0) {
            midi.Receive(instrument, Dump(0x001200));
            device->ReceiveInput();
        }
    };
    device->ReceiveInput();
    EXPECT_EQ(listener.addresses, (std::vector<int32_t>{0x001000, 0x001100}));
    device->ReceiveInput();
    EXPECT_EQ(listener.addresses, (std::vector<int32_t>{0x001000, 0x001100, 0x001200}));
}

TEST_F(DeviceInputTest, ThePumpDrainsOnEveryTickOfItsUiTimerUntilItGoes) {
    platform::ScriptedUi ui;
    platform::InstallUi(&ui);
    {
        // The UI has to be installed by now, since the pump starts its timer on construction.
        CMidiInputPump pump(device.get());
        EXPECT_EQ(ui.runningTimers(), 1u);
        midi.Receive(instrument, Dump(0x001000));
        // One millisecond short of the period nothing is drained; the next one completes it and
        // fires the timer.
        ui.Advance(CMidiInputPump::kPeriodMs - 1);
        EXPECT_TRUE(listener.addresses.empty());
        ui.Advance(1);
        EXPECT_EQ(listener.addresses, (std::vector<int32_t>{0x001000}));
        midi.Receive(instrument, Dump(0x001100));
        ui.Advance(CMidiInputPump::kPeriodMs);
        EXPECT_EQ(listener.addresses.size(), 2u);
    }
    EXPECT_EQ(ui.runningTimers(), 0u);
    // The timer went with the pump, so this message stays in the queue while the clock moves on.
    midi.Receive(instrument, Dump(0x001200));
    ui.Advance(100);
    EXPECT_EQ(listener.addresses.size(), 2u);
    // The UI is a local object, so the installed pointer is cleared before it goes out of scope.
    platform::InstallUi(nullptr);
}

}  // namespace
