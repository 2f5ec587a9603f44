// The device and a patch receiver over a real connection: a JACK server and the peer program,
// which answers each request as an instrument would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/midi_input_pump.h"
#include "device/plg150an_device.h"
#include "midi_jack_fixture.h"
#include "midi_peer_process.h"
#include "platform/ui_scripted.h"
#include "receivers/midi_receiver.h"
#include "sysex/byte_buffer.h"
#include "sysex/number_text.h"
#include "sysex/sysex_message.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;

// A dump to this address carries the name; IsNameMessage picks it out by the address alone.
constexpr int32_t kNameAddress = 0x001000;
// A dump to this address closes the answer to one request. Each reply line must hold one after the
// name, or the receiver would go on waiting for the rest.
constexpr int32_t kEndAddress = 0x001200;

// Keeps what the receiver shows; a show with a delay hides the window at its end.
class Progress : public CReceiverProgress {
  public:
    void SetRange(int32_t count) override { range = count; }
    void Show(const std::string&, const std::string& shown, int32_t delayMs) override {
        text = shown;
        visible = delayMs <= 0;
    }
    // With a range of 0 this is false from the start; with 8 it turns false at the eighth step.
    bool IsRunning() const override { return steps < range; }
    void StepIt() override { ++steps; }
    bool IsVisible() const override { return visible; }
    void Hide() override { visible = false; }
    void SetCancelHandler(std::function<void()>) override {}

    int32_t range = 0;
    int32_t steps = 0;
    std::string text;
    bool visible = false;
};

// Asks for a program with F0 43 20 5C 02 <program> 00 F7; a name message answers, then an end.
class PeerReceiver : public CMidiReceiver {
  public:
    explicit PeerReceiver(CMidiDevice* device)
        : CMidiReceiver(device, std::make_unique<Progress>()) {}

    // The downcast holds because the constructor hands the base a Progress and nothing else.
    Progress& shown() { return static_cast<Progress&>(*progress); }

    // Finishing here ends the UI loop of the test early, and the count then tells a missing answer
    // from a good run.
    void OnTimeout(platform::TimerId) override {
        ++timeouts;
        Finish();
    }
    // For program 120 the hex is 78, so the text is F0 43 20 5C 02 78 00 F7. What SendText returns
    // is kept, so the test can see that eight bytes went out for each request.
    void SendNextRequest() override {
        sent.push_back(
            device->SendText("F0 43 20 5C 02 " + HexBytesText(cursor.program, 1) + "00 F7"));
    }
    bool IsLastMessage(int32_t address) override { return address == kEndAddress; }
    bool IsNameMessage(int32_t address) override { return address == kNameAddress; }
    // Notes the thread that delivers the name, since input arrives on another thread than the one
    // that runs the UI loop. The string is built from pointer and length, so the payload needs no
    // terminating zero.
    std::string ExtractName(const CSysExMessage& message) override {
        threads.push_back(std::this_thread::get_id());
        return std::string(reinterpret_cast<const char*>(message.payload()),
                           static_cast<std::size_t>(message.payloadLength()));
    }
    void Collect(const CSysExMessage&) override {}

    std::vector<int32_t> sent;
    std::vector<std::thread::id> threads;
    int timeouts = 0;
};

std::string AsciiHex(const std::string& text) {
    std::string hex;
    for (const char c : text) {
        // The cast keeps a character above 0x7F from becoming a negative number. "Pe" gives the
        // bytes 50 and 65.
        hex += HexBytesText(static_cast<unsigned char>(c), 1);
    }
    return hex;
}

class DeviceOverJackTest : public JackMidiTest {
  protected:
    void SetUp() override {
        JackMidiTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before anything is built.
        if (IsSkipped()) {
            return;
        }
        // The UI goes in before the device is built and comes out after it is destroyed, so the
        // device does not outlive the UI it works with.
        platform::InstallUi(&ui);
        device = std::make_unique<CPlg150AnDevice>();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp; the device is then null and the reset does
        // nothing.
        device.reset();
        platform::InstallUi(nullptr);
        JackMidiTest::TearDown();
    }

    // Opens the device's output on the peer's input and, when asked, its input on the peer's
    // output.
    void Connect(const testing_support::MidiPeerProcess& peer, bool input) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(peer.ready());
        const int out = OutDeviceNamed(peer.inPort());
        // A negative index means that no device has the name. It must be caught before the cast,
        // which would turn -1 into a huge index.
        ASSERT_GE(out, 0);
        ASSERT_TRUE(device->midiOut.Open(static_cast<unsigned>(out)));
        if (input) {
            const int in = InDeviceNamed(peer.outPort());
            ASSERT_GE(in, 0);
            ASSERT_TRUE(device->midiIn.Open(static_cast<unsigned>(in)));
        }
    }

    std::string DumpText(int32_t address, const std::string& ascii) const {
        return device->BuildBulkDump(address, AsciiHex(ascii));
    }

    platform::ScriptedUi ui;
    testing_support::TempFolder folder;
    std::unique_ptr<CPlg150AnDevice> device;
};

TEST_F(DeviceOverJackTest, AnswersOfTheInstrumentReachTheReceiverOnTheUiThread) {
    constexpr int32_t kFirst = 120;
    std::vector<CPatchCursor> cursors;
    std::ofstream replies(folder.File("replies.txt"));
    // Programs 120 to 127 give eight cursors and eight reply lines in the same order, because the
    // peer answers each request with the next line.
    for (int32_t program = kFirst; program < 128; ++program) {
        cursors.push_back({&device->voiceBanks, program, CBankAddress(36, 2, "USER")});
        replies << DumpText(kNameAddress, "Peer " + std::to_string(program)) << ' '
                << DumpText(kEndAddress, "") << '\n';
    }
    // Closing flushes the lines to disk before the peer starts and reads them.
    replies.close();
    testing_support::MidiPeerProcess peer(
        {"--replies", folder.File("replies.txt"), "--record", folder.File("requests.txt")});
    ASSERT_NO_FATAL_FAILURE(Connect(peer, true));

    PeerReceiver receiver(device.get());
    // The device holds a plain pointer to this local receiver, which dies before the device does;
    // the list is therefore cleared right after the loop.
    device->receivers.push_back(&receiver);
    const CMidiInputPump pump(device.get());
    ASSERT_TRUE(receiver.Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, &cursors, ""));
    // The UI loop: the scripted clock follows the real one, so the answer timer means 2.2 s.
    const auto start = std::chrono::steady_clock::now();
    uint64_t elapsedMs = 0;
    // The limit of 20 s ends a run that never finishes, so the checks below fail instead of the
    // test hanging.
    while (receiver.IsActive() && elapsedMs < 20000) {
        std::this_thread::sleep_for(1ms);
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        // The clock moves by the time since the last round. A sleep of 1 ms that took 3 moves it
        // by 3, and because the total is measured from the start, rounding does not add up.
        ui.Advance(static_cast<uint64_t>(now.count()) - elapsedMs);
        elapsedMs = static_cast<uint64_t>(now.count());
    }
    device->receivers.clear();

    EXPECT_EQ(receiver.timeouts, 0);
    EXPECT_EQ(receiver.shown().text, "Done!");
    EXPECT_EQ(receiver.count, 8);
    // Eight entries of the value 8: eight requests, each sent with its full eight bytes.
    EXPECT_EQ(receiver.sent, std::vector<int32_t>(8, 8));
    EXPECT_EQ(receiver.threads, std::vector<std::thread::id>(8, std::this_thread::get_id()));
    // The peer writes its record in another process, so the lines may come a little after the
    // receiver is done.
    const std::vector<std::string> requests =
        testing_support::WaitForLines(folder.File("requests.txt"), 8, 1s);
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests.front(), "F0 43 20 5C 02 78 00 F7");
    EXPECT_EQ(requests.back(), "F0 43 20 5C 02 7F 00 F7");

    // The names are stored and the bank's cache file written; the rebuilt bank reads them back.
    const std::string cache = device->GetDataFolder() + "/2402.ini";
    ASSERT_TRUE(std::filesystem::exists(cache));
    const std::vector<uint8_t> bytes = testing_support::ReadAll(cache);
    const std::string text(bytes.begin(), bytes.end());
    // The line ends on both sides make this match a whole line and not a part of a longer one.
    EXPECT_NE(text.find("\r\n120=Peer 120\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n127=Peer 127\r\n"), std::string::npos);
    EXPECT_EQ(device->voiceBanks.At(2)->GetName(127), "Peer 127");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DeviceOverJackTest, APortClosedByThePeerMidSendShowsTheOutErrorOnce) {
    testing_support::MidiPeerProcess peer({"--close-after", "5", "--record", folder.File("in")});
    ASSERT_NO_FATAL_FAILURE(Connect(peer, false));
    // The 1832 characters and 11 bytes of framing and address make the 1843 bytes checked next.
    const CByteBuffer dump(DumpText(0x200000, std::string(1832, 'a')));
    ASSERT_EQ(dump.length(), 1843);

    int sent = 0;
    const auto end = std::chrono::steady_clock::now() + 10s;
    // The send comes first in the condition, so only full sends are counted, and the first short
    // one ends the loop. The deadline covers a closing that is never noticed.
    while (device->SendBytes(dump.data(), dump.length()) == dump.length() &&
           std::chrono::steady_clock::now() < end) {
        ++sent;
        std::this_thread::sleep_for(2ms);
    }
    // The sends after the failure are quiet: the port closed with it.
    EXPECT_EQ(device->SendBytes(dump.data(), dump.length()), 0);
    EXPECT_EQ(device->SendText("F0 43 10 5C 20 00 05 40 F7"), 0);
    EXPECT_FALSE(device->midiOut.IsOpen());
    // The peer closes after five messages, but more sends may succeed before the closing is seen
    // here, so five is a lower bound.
    EXPECT_GE(sent, 5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "MIDI Out Error");
    EXPECT_EQ(boxes.shown()[0].text, "The MIDI device is not connected.");
    EXPECT_GE(testing_support::WaitForLines(folder.File("in"), 5, 1s).size(), 5u);
}

}  // namespace
