/*
 * Drives CMidiReceiver through whole receiving runs with no instrument, dialog or real clock. A
 * test starts a FakeReceiver, which notes each request instead of sending it, and then plays the
 * instrument by feeding bulk dumps into the device, which passes them to the receivers in its
 * list. Progress, timers and collected messages end up in recorders that the tests read back.
 * Timers fire when a test advances the scripted clock, and a receiver must leave the device's list
 * before any message could reach it after its end.
 */
#include "receivers/midi_receiver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/plg150an_device.h"
#include "platform/ui_scripted.h"
#include "scoped_data_home.h"
#include "scripted_midi_fixture.h"
#include "sysex/sysex_message.h"
#include "temp_folder.h"

namespace {

// The fake instrument answers each request with a name message (ASCII payload), optionally
// other messages, and a message that ends the patch.
constexpr int32_t kNameAddress = 0x001000;
// Neither a name nor an end to FakeReceiver, so a message from here can only be collected or
// passed over.
constexpr int32_t kOtherAddress = 0x001100;
constexpr int32_t kEndAddress = 0x001200;

// The window the progress stands over: disabled while the progress is up.
struct HostWindow {
    bool enabled = true;
    // Goes up once for each hide of a visible progress, so a test can tell one return of the
    // window from two.
    int activations = 0;
};

// Stands in for the progress dialog: keeps what the receiver showed last. A show with a delay
// hides the window at its end, as the dialog does.
class RecordingProgress : public CReceiverProgress {
  public:
    explicit RecordingProgress(HostWindow& owner) : host(owner) {}

    // Starts the count of steps anew, so IsRunning is true again for any range above 0.
    void SetRange(int32_t count) override {
        range = count;
        steps = 0;
    }
    void Show(const std::string& shownCaption, const std::string& shownText,
              int32_t shownDelayMs) override {
        // An empty caption keeps the one shown before, while the text is replaced each time.
        if (!shownCaption.empty()) {
            caption = shownCaption;
        }
        text = shownText;
        delayMs = shownDelayMs;
        visible = true;
        host.enabled = false;
        ++shows;
        // The delay is not waited for: a text shown for 500 ms counts as one show and one hide at
        // once, and the text stays readable for the test.
        if (shownDelayMs > 0) {
            Hide();
        }
    }
    // With a range of 384 this turns false at the 384th step, and with a range of 0 it is false
    // from the start.
    bool IsRunning() const override { return steps < range; }
    void StepIt() override { ++steps; }
    bool IsVisible() const override { return visible; }
    void Hide() override {
        // A repeated hide must neither raise the count nor activate the host a second time.
        if (!visible) {
            return;
        }
        ++hides;
        visible = false;
        host.enabled = true;
        ++host.activations;
    }
    void SetCancelHandler(std::function<void()> handler) override { onCancel = std::move(handler); }

    // The Cancel button, as the dialog answers it: no steps remain, the window hides and the
    // handler runs.
    void PressCancel() {
        // Range and window are settled before the handler runs, so the handler already finds
        // IsRunning false, and a further Hide from it changes no count.
        range = 0;
        Hide();
        if (onCancel) {
            onCancel();
        }
    }

    // Only a reference, so the host has to outlive the progress; the fixture owns it, while the
    // receivers are locals of the tests.
    HostWindow& host;
    std::function<void()> onCancel;

    int32_t range = 0;
    int32_t steps = 0;
    std::string caption;
    std::string text;
    int32_t delayMs = 0;
    bool visible = false;
    int shows = 0;
    int hides = 0;  // hides of a visible window
};

// Answers the receiver's questions for the made-up protocol of the three addresses above and
// records what the receiver asks for. Nothing is sent, so a run moves on only when the test calls
// Answer, lets a timer fire or cancels.
class FakeReceiver : public CMidiReceiver {
  public:
    FakeReceiver(CMidiDevice* device, HostWindow& host)
        : CMidiReceiver(device, std::make_unique<RecordingProgress>(host)) {}

    // The cast relies on the constructor, which gives the base class a RecordingProgress.
    RecordingProgress& shown() { return static_cast<RecordingProgress&>(*progress); }

    void OnTimeout(platform::TimerId id) override {
        timeouts.push_back(id);
        // Without the flag a timeout is only noted and the run goes on waiting, so a test can look
        // at the timer after it has fired.
        if (finishOnTimeout) {
            Finish();
        }
    }
    // Keeps a copy of the cursor, so the entry still names the requested patch after the receiver
    // has moved on.
    void SendNextRequest() override { requests.push_back(cursor); }
    bool IsLastMessage(int32_t address) override { return address == kEndAddress; }
    bool IsNameMessage(int32_t address) override { return address == kNameAddress; }
    std::string ExtractName(const CSysExMessage& message) override {
        std::string name(reinterpret_cast<const char*>(message.payload()),
                         static_cast<std::size_t>(message.payloadLength()));
        // For a name of blanks only, find_last_not_of gives npos and npos + 1 is 0, so everything
        // is erased and the name is empty.
        name.erase(name.find_last_not_of(' ') + 1);
        return name;
    }
    void Collect(const CSysExMessage& message) override {
        // The list gets a new message made from the same bytes, not the one that was passed in.
        messages.Append(device->CreateMessage(message.data(), message.length()));
    }

    std::vector<CPatchCursor> requests;
    std::vector<platform::TimerId> timeouts;
    bool finishOnTimeout = false;
};

// The scripted window system, with a record of the answer timers asked for and killed.
class RecordingUi : public platform::ScriptedUi {
  public:
    platform::TimerId SetTimer(uint32_t periodMs, platform::TimerCallback callback) override {
        // Forwarded before it is recorded, because the entry needs the id: a timer of 2200 ms with
        // id 1 becomes "set 2200 #1".
        const platform::TimerId id = ScriptedUi::SetTimer(periodMs, std::move(callback));
        calls.push_back("set " + std::to_string(periodMs) + " #" + std::to_string(id));
        return id;
    }
    bool KillTimer(platform::TimerId id) override {
        // Recorded whatever the result, so even a kill of an unknown id would show up in the
        // calls.
        calls.push_back("kill #" + std::to_string(id));
        return ScriptedUi::KillTimer(id);
    }
    std::vector<std::string> calls;
};

// What one call of OnMessagesReceived brought: the patch as its label and the addresses of its
// messages in their order.
struct Handover {
    std::string label;
    std::vector<int32_t> addresses;
};

class RecordingSink : public CMidiDeviceSink {
  public:
    void OnMessage(const CSysExMessage&) override {}
    void OnConnected() override {}
    void ShowStatus(const std::string&, int) override {}
    void OnMessagesReceived(const CPatchCursor& cursor, CSysExMessageList& messages) override {
        // Copied into plain values during the call, because the receiver's list is empty again
        // once the patch is done.
        Handover handover{cursor.Label(true, false, kProgramFullText), {}};
        for (int32_t i = 0; i < messages.Count(); ++i) {
            handover.addresses.push_back(messages.At(i).address());
        }
        handovers.push_back(handover);
    }
    std::vector<Handover> handovers;
};

// Sets up the scripted window system and a private data home before the device is made, and takes
// them down in the reverse order. The device's data folder, where the tests look for cache files,
// therefore never depends on an earlier test.
class ReceiverTest : public ScriptedMidiTest {
  protected:
    void SetUp() override {
        ScriptedMidiTest::SetUp();
        platform::InstallUi(&ui);
        dataHome.emplace(appData.path());
        device = std::make_unique<CPlg150AnDevice>();
    }
    void TearDown() override {
        // The device goes first, while its data home and the scripted window system are still in
        // place.
        device.reset();
        dataHome.reset();
        platform::InstallUi(nullptr);
        ScriptedMidiTest::TearDown();
    }

    // The caller owns the receiver and the device gets only a plain pointer, so the test has to
    // call Detach before anything could use that pointer after the receiver's end.
    std::unique_ptr<FakeReceiver> MakeReceiver() {
        auto receiver = std::make_unique<FakeReceiver>(device.get(), host);
        device->receivers.push_back(receiver.get());
        return receiver;
    }
    // Empties the whole list, not just the entry of one receiver.
    void Detach() { device->receivers.clear(); }

    // A bulk dump from the instrument at `address` whose data bytes are the characters of
    // `ascii`, through the device's entry for received bytes.
    void Answer(int32_t address, const std::string& ascii) {
        // The dump is built from hex text: the character A is 0x41 and adds "41 ". An empty string
        // gives a message without data bytes, which is enough for an end message.
        std::string data;
        for (const char c : ascii) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            // Unsigned, so the shift gives an index from 0 to 15 even for a character above 0x7F.
            const auto byte = static_cast<unsigned char>(c);
            data += {kDigits[byte >> 4], kDigits[byte & 0x0F], ' '};
        }
        const CByteBuffer bytes(device->BuildBulkDump(address, data));
        device->ProcessBytes(bytes.data(), bytes.length(), false);
    }

    std::string CacheFile(const std::string& name) const {
        return device->GetDataFolder() + "/" + name;
    }

    RecordingUi ui;
    HostWindow host;
    testing_support::TempFolder appData;
    std::optional<testing_support::ScopedDataHome> dataHome;
    std::unique_ptr<CPlg150AnDevice> device;
};

// Cutting the first digit off 1001 + item leaves three digits with leading zeros: item 0 gives
// "Name 001" and item 256, the first of the third bank, gives "User 257".
std::string ItemName(int item) {
    const char* prefix = item < 256 ? "Name " : "User ";
    return prefix + std::to_string(1001 + item).substr(1);
}

// Answers all 384 items, three banks of 128, one by one. Item 300, for example, must be requested
// as lsb 2 and program 44.
TEST_F(ReceiverTest, NameModeStoresEveryNameSavesEachBankAndRebuildsTheBanks) {
    // Kept for the check after the rebuild, which would prove nothing if the received name were
    // the same.
    const std::string databaseName = device->voiceBanks.At(0)->GetName(0);
    ASSERT_NE(databaseName, ItemName(0));
    ASSERT_EQ(device->voiceBanks.At(2)->GetName(0), "---");
    auto receiver = MakeReceiver();
    ASSERT_TRUE(
        receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, "Tarrow"));
    RecordingProgress& progress = receiver->shown();
    EXPECT_TRUE(progress.visible);
    EXPECT_EQ(progress.range, 384);
    EXPECT_EQ(progress.caption, "Tarrow");
    EXPECT_EQ(progress.text, "Receiving...");
    EXPECT_FALSE(device->dispatchEnabled);

    const char* const caches[] = {"2400.ini", "2401.ini", "2402.ini"};
    for (int item = 0; item < 384; ++item) {
        // Start makes the first request and each finished patch exactly one more, so before the
        // answer to item 0 there is one.
        ASSERT_EQ(receiver->requests.size(), static_cast<std::size_t>(item + 1));
        const CPatchCursor& request = receiver->requests.back();
        ASSERT_EQ(request.bank.msb, 36);
        ASSERT_EQ(request.bank.lsb, item / 128);
        ASSERT_EQ(request.program, item % 128);
        const bool lastOfBank = item % 128 == 127;
        // The file must appear with the bank's last name message, not only with the end message
        // after it.
        if (lastOfBank) {
            EXPECT_FALSE(std::filesystem::exists(CacheFile(caches[item / 128])));
        }
        Answer(kNameAddress, ItemName(item));
        if (lastOfBank) {
            EXPECT_TRUE(std::filesystem::exists(CacheFile(caches[item / 128])));
        }
        if (item == 0) {
            EXPECT_EQ(progress.text, "PRE1:001 (A01) = Name 001");
        }
        if (item == 383) {
            EXPECT_EQ(progress.text, "USER:128 (H16) = User 384");
        }
        Answer(kEndAddress, "");
        ASSERT_EQ(progress.steps, item + 1);
        // The last end message already brings the closing text with its 500 ms, so the delay is
        // checked only before it.
        if (item < 383) {
            ASSERT_EQ(progress.delayMs, 0);
        }
    }
    EXPECT_EQ(receiver->requests.size(), 384u);
    EXPECT_EQ(receiver->count, 384);
    EXPECT_EQ(progress.text, "Done!");
    EXPECT_EQ(progress.delayMs, 500);
    EXPECT_FALSE(progress.visible);
    EXPECT_FALSE(receiver->cursor.IsValid());
    EXPECT_EQ(receiver->bankList, nullptr);
    EXPECT_TRUE(device->dispatchEnabled);
    EXPECT_EQ(ui.runningTimers(), 0u);

    // Rebuilt: PRE1 has its names from the database again, USER from its cache file.
    EXPECT_EQ(device->voiceBanks.At(0)->GetName(0), databaseName);
    EXPECT_EQ(device->voiceBanks.At(2)->GetName(0), "User 257");
    EXPECT_EQ(device->voiceBanks.At(2)->GetName(127), "User 384");

    // Compared as raw bytes, so the CR LF line ends count too. The keys start at 0 in each bank,
    // which puts item 256 at "0=User 257".
    const std::vector<uint8_t> user = testing_support::ReadAll(CacheFile("2402.ini"));
    const std::string text(user.begin(), user.end());
    const std::string head =
        "\r\n[USER]\r\nTotal=128\r\nHex=0\r\nSize=1\r\nName=\r\n0=User 257\r\n1=User 258\r\n";
    const std::string tail = "\r\n126=User 383\r\n127=User 384\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    Detach();
}

TEST_F(ReceiverTest, AnEmptyNameEndsTheReceivingWithAnError) {
    auto receiver = MakeReceiver();
    ASSERT_TRUE(receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, ""));
    Answer(kNameAddress, "Lead");
    Answer(kEndAddress, "");
    ASSERT_EQ(receiver->requests.size(), 2u);

    RecordingProgress& progress = receiver->shown();
    // ExtractName trims the ten blanks to an empty name, and the run must end at this message,
    // without waiting for the end message.
    Answer(kNameAddress, "          ");
    EXPECT_EQ(progress.text, "Receive error");
    EXPECT_EQ(progress.delayMs, 1000);
    EXPECT_FALSE(progress.visible);
    EXPECT_FALSE(receiver->cursor.IsValid());
    EXPECT_TRUE(device->dispatchEnabled);
    EXPECT_EQ(ui.runningTimers(), 0u);

    // The rest of the answer changes nothing: no further request, no timer.
    const std::size_t timerCalls = ui.calls.size();
    Answer(kEndAddress, "");
    EXPECT_EQ(receiver->requests.size(), 2u);
    EXPECT_EQ(ui.calls.size(), timerCalls);
    // Only one name of the bank had arrived before the error, so nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(CacheFile("2400.ini")));
    Detach();
}

// The receiver is never started; dispatch is switched off by hand to see that a message switches
// it on again and leaves names, timers and progress alone.
TEST_F(ReceiverTest, AMessageWhileHiddenOnlyEnablesDispatch) {
    auto receiver = MakeReceiver();
    device->dispatchEnabled = false;
    Answer(kNameAddress, "Lead");
    Answer(kEndAddress, "");
    EXPECT_TRUE(device->dispatchEnabled);
    EXPECT_TRUE(receiver->requests.empty());
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(receiver->count, 0);
    EXPECT_EQ(receiver->shown().shows, 0);
    EXPECT_EQ(receiver->shown().steps, 0);
    EXPECT_FALSE(receiver->shown().visible);
    EXPECT_EQ(device->voiceBanks.At(2)->GetName(0), "---");
    Detach();
}

// The bank list given to Start is null here, as each cursor carries its own. The run must go the
// same way with and without a sink; only the handover differs.
TEST_F(ReceiverTest, CollectModeHandsEachPatchToTheSinkOrDropsItWithoutOne) {
    for (const bool withSink : {true, false}) {
        SCOPED_TRACE(withSink ? "with sink" : "without sink");
        RecordingSink sink;
        device->sink = withSink ? &sink : nullptr;
        const std::vector<CPatchCursor> cursors = {
            {&device->voiceBanks, 5, CBankAddress(36, 1, "PRE2")},
            {&device->voiceBanks, 127, CBankAddress(36, 2, "USER")},
        };
        const std::string pre2Name = device->voiceBanks.At(1)->GetName(5);
        auto receiver = MakeReceiver();
        ASSERT_TRUE(receiver->Start(CMidiReceiver::kCollectMessages, nullptr, &cursors, "Collect"));
        for (std::size_t patch = 0; patch < cursors.size(); ++patch) {
            ASSERT_EQ(receiver->requests.size(), patch + 1);
            EXPECT_EQ(receiver->requests.back().program, cursors[patch].program);
            Answer(kOtherAddress, "x");
            Answer(kNameAddress, "Pad");
            // The name message is collected like the other one. The end message joins them as the
            // third before the handover, and then the list is emptied, sink or no sink.
            EXPECT_EQ(receiver->messages.Count(), 2);
            Answer(kEndAddress, "");
            EXPECT_EQ(receiver->messages.Count(), 0);
        }
        EXPECT_EQ(receiver->shown().range, 2);
        EXPECT_EQ(receiver->shown().steps, 2);
        EXPECT_EQ(receiver->shown().text, "Done!");
        EXPECT_EQ(receiver->cursorList, nullptr);
        // In this mode a name message is only collected, so the voice bank keeps its name instead
        // of "Pad".
        EXPECT_EQ(device->voiceBanks.At(1)->GetName(5), pre2Name);
        if (withSink) {
            const std::vector<int32_t> addresses = {kOtherAddress, kNameAddress, kEndAddress};
            ASSERT_EQ(sink.handovers.size(), 2u);
            // Labels count from 1, with sixteen programs to a letter: program 5 is 006 (A06) and
            // program 127 is 128 (H16).
            EXPECT_EQ(sink.handovers[0].label, "PRE2:006 (A06)");
            EXPECT_EQ(sink.handovers[0].addresses, addresses);
            EXPECT_EQ(sink.handovers[1].label, "USER:128 (H16)");
            EXPECT_EQ(sink.handovers[1].addresses, addresses);
        }
        // The sink is a local of this pass, so the device must not keep its address into the next
        // one.
        device->sink = nullptr;
        Detach();
    }
}

TEST_F(ReceiverTest, EachRequestRunsAnAnswerTimerThatEachAnswerStops) {
    auto receiver = MakeReceiver();
    ASSERT_TRUE(receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, ""));
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"set 2200 #1"}));
    EXPECT_EQ(receiver->timer, 1u);

    // Stops one millisecond short of the 2200, so the next step shows the exact moment of the
    // timeout.
    ui.Advance(2199);
    EXPECT_TRUE(receiver->timeouts.empty());
    ui.Advance(1);
    EXPECT_EQ(receiver->timeouts, (std::vector<platform::TimerId>{1}));

    // Timer 1 runs on after its timeout, and this leaves it 200 ms short of the second. The three
    // messages of the answer kill it just once, and the next request sets timer 2 with a full
    // period.
    ui.Advance(2000);
    Answer(kOtherAddress, "x");
    Answer(kNameAddress, "Lead");
    Answer(kEndAddress, "");
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"set 2200 #1", "kill #1", "set 2200 #2"}));
    ui.Advance(2199);
    EXPECT_EQ(receiver->timeouts.size(), 1u);

    // Finish now runs inside the timeout, so timer 2 has to be ended from its own callback.
    receiver->finishOnTimeout = true;
    ui.Advance(1);
    EXPECT_EQ(receiver->timeouts, (std::vector<platform::TimerId>{1, 2}));
    EXPECT_FALSE(receiver->shown().visible);
    EXPECT_EQ(receiver->shown().hides, 1);
    EXPECT_EQ(ui.runningTimers(), 0u);
    EXPECT_EQ(receiver->timer, 0u);
    Detach();
}

TEST_F(ReceiverTest, AReceiverDestroyedWhileWaitingGivesBackWhatItsStartTook) {
    {
        auto receiver = MakeReceiver();
        ASSERT_TRUE(
            receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, ""));
        ASSERT_EQ(ui.runningTimers(), 1u);
        ASSERT_FALSE(device->dispatchEnabled);
        ASSERT_FALSE(host.enabled);
        // Detached first, so the device holds no pointer when the receiver is destroyed at the end
        // of the block, in the middle of its wait.
        Detach();
    }
    EXPECT_EQ(ui.runningTimers(), 0u);
    EXPECT_EQ(ui.calls.back(), "kill #1");
    EXPECT_TRUE(device->dispatchEnabled);
    EXPECT_TRUE(host.enabled);
    EXPECT_EQ(host.activations, 1);
    // A timer left behind would fire here into the destroyed receiver.
    ui.Advance(10000);

    // An idle receiver leaves the device and the host alone.
    device->dispatchEnabled = false;
    MakeReceiver().reset();
    Detach();
    EXPECT_FALSE(device->dispatchEnabled);
    EXPECT_EQ(host.activations, 1);
}

TEST_F(ReceiverTest, CancelThroughTheProgressEndsTheReceiving) {
    for (const auto mode : {CMidiReceiver::kReceiveNames, CMidiReceiver::kCollectMessages}) {
        SCOPED_TRACE(mode);
        auto receiver = MakeReceiver();
        // Without a cursor list both modes go through the banks, so the first finished patch leads
        // to a second request in either.
        ASSERT_TRUE(receiver->Start(mode, &device->voiceBanks, nullptr, ""));
        Answer(kNameAddress, "Lead");
        Answer(kEndAddress, "");
        ASSERT_EQ(receiver->requests.size(), 2u);
        ASSERT_EQ(ui.runningTimers(), 1u);

        receiver->shown().PressCancel();
        EXPECT_EQ(ui.runningTimers(), 0u);
        EXPECT_EQ(receiver->timer, 0u);
        EXPECT_TRUE(device->dispatchEnabled);
        EXPECT_TRUE(host.enabled);
        EXPECT_FALSE(receiver->cursor.IsValid());
        EXPECT_EQ(receiver->bankList, nullptr);

        // No timeout follows and a late answer asks for nothing more.
        ui.Advance(10000);
        EXPECT_TRUE(receiver->timeouts.empty());
        Answer(kNameAddress, "Pad");
        Answer(kEndAddress, "");
        EXPECT_EQ(receiver->requests.size(), 2u);
        // Still the one patch finished before the cancel; the late answer is not counted.
        EXPECT_EQ(receiver->count, 1);
        Detach();
    }
}

TEST_F(ReceiverTest, StartRefusesWhenThereIsNothingToAskOrItRunsAlready) {
    auto receiver = MakeReceiver();
    const std::vector<CPatchCursor> none;
    EXPECT_FALSE(receiver->Start(CMidiReceiver::kReceiveNames, nullptr, nullptr, ""));
    EXPECT_FALSE(receiver->Start(CMidiReceiver::kCollectMessages, nullptr, &none, ""));
    // An invalid cursor anywhere in the list refuses the whole list.
    const CPatchCursor valid{&device->voiceBanks, 5, CBankAddress(36, 1, "PRE2")};
    // Program 128 is one past the end of a bank, and the other cursor has a default bank address.
    // Each stands behind two valid ones, so a check of the first entry alone would miss it.
    for (const CPatchCursor& invalid : {CPatchCursor{&device->voiceBanks, 128, valid.bank},
                                        CPatchCursor{&device->voiceBanks, 0, CBankAddress()}}) {
        const std::vector<CPatchCursor> mixed = {valid, valid, invalid};
        EXPECT_FALSE(
            receiver->Start(CMidiReceiver::kCollectMessages, &device->voiceBanks, &mixed, ""));
    }
    EXPECT_EQ(receiver->shown().shows, 0);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(receiver->requests.empty());
    EXPECT_TRUE(device->dispatchEnabled);

    ASSERT_TRUE(receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, ""));
    // The refused second Start must leave the running one as it is, with its single request.
    EXPECT_FALSE(receiver->Start(CMidiReceiver::kReceiveNames, &device->voiceBanks, nullptr, ""));
    EXPECT_EQ(receiver->requests.size(), 1u);
    Detach();
}

}  // namespace
