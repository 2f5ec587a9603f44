// The dialog's road for MIDI input: the pump's timer on FLTK's event loop drains what a real JACK
// connection received, on the UI thread. Run under a virtual X server (xvfb-run).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "device/midi_input_pump.h"
#include "device/plg150an_device.h"
#include "midi_jack_fixture.h"
#include "midi_peer_process.h"
#include "platform/ui_fltk.h"
#include "sysex/sysex_message.h"
#include "temp_folder.h"

namespace {

// Notes the calling thread beside each address, so the test can prove where the dispatch ran.
class Listener : public CMidiMessageListener {
  public:
    void OnMessage(const CSysExMessage& message) override {
        addresses.push_back(message.address());
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int32_t> addresses;
    std::vector<std::thread::id> threads;
};

using PumpOnFltkTest = JackMidiTest;

TEST_F(PumpOnFltkTest, TheEventLoopDrainsTheAnswerOnTheUiThread) {
    if (!platform::OpenFltkDisplay()) {
        GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    platform::FltkUi ui;
    platform::InstallUi(&ui);
    {
        CPlg150AnDevice device;
        testing_support::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the whole line is written
        // before the peer process starts.
        std::ofstream(folder.File("replies.txt"))
            << device.BuildBulkDump(0x001000, "41 42 43") << '\n';
        testing_support::MidiPeerProcess peer({"--replies", folder.File("replies.txt")});
        ASSERT_TRUE(peer.ready());
        // The peer's ports exist only once it is ready. A negative index has to stop the test
        // before the casts to unsigned.
        const int out = OutDeviceNamed(peer.inPort());
        const int in = InDeviceNamed(peer.outPort());
        ASSERT_GE(out, 0);
        ASSERT_GE(in, 0);
        ASSERT_TRUE(device.midiOut.Open(static_cast<unsigned>(out)));
        ASSERT_TRUE(device.midiIn.Open(static_cast<unsigned>(in)));
        Listener listener;
        device.receivers.push_back(&listener);
        // Declared last and so destroyed first: the pump is gone before the listener, the peer and
        // the device.
        const CMidiInputPump pump(&device);

        // The request names 00 10 00, the address 0x001000 of the prepared dump.
        ASSERT_EQ(device.SendText("F0 43 20 5C 00 10 00 F7"), 8);
        // The loop gives up after 1000 rounds of 20, so a lost answer fails the test instead of
        // hanging it.
        for (int waited = 0; listener.addresses.empty() && waited < 20000; waited += 20) {
            platform::Ui().Wait(20);
        }
        device.receivers.clear();
        EXPECT_EQ(listener.addresses, std::vector<int32_t>{0x001000});
        EXPECT_EQ(listener.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    }
    platform::InstallUi(nullptr);
}

}  // namespace
