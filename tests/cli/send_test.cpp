// What --send sends: the dumps of a bank (W2B or ANS) and the run through a port, on the scripted
// MIDI system with the command line's printed message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "bank_fixture.h"
#include "cli/send_bank.h"
#include "cli/send_command.h"
#include "convert/ans_layout.h"
#include "device/plg150an_device.h"
#include "platform/midi_scripted.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using testing_support::WriteAll;

// By the fixture's layout an ANS file is a 14-byte header followed by 128 records of 1847 bytes. A
// record is 4 bytes of length and then the 1843-byte dump, so the whole file is 14 + 128 * 1847 =
// 236430 bytes, the size the failure text below names.
constexpr std::size_t kHeader = 14;
constexpr std::size_t kRecord = 1847;
constexpr std::size_t kDump = 1843;

// The dump of `slot` in an ANS file's bytes, found by the file's layout.
Bytes DumpOf(const Bytes& ans, int slot) {
    // The 4 skips the record's length field. For slot 5 the dump starts at 14 + 1847 * 5 + 4 =
    // 9253. The slot must lie in 0 to 127, since nothing here checks it against the size of the
    // bytes.
    const auto start = ans.begin() + static_cast<long>(kHeader + kRecord * slot + 4);
    return Bytes(start, start + static_cast<long>(kDump));
}

// std::span has no operator==, so the viewed bytes are copied into a vector that can be compared
// with DumpOf.
Bytes Span(std::span<const uint8_t> bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// The W2B bank is loaded into an ANS-shaped image in memory, and its dumps must equal those of the
// converted file. Sending a bank and converting it first thus give the synthesizer the same bytes.
TEST(SendBank, AW2bBankSendsTheSlotsWithAVoiceAsItsAnsFileHoldsThem) {
    testing_support::TempFolder folder;
    WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
    const CPlg150AnDevice device;
    const SendBank bank = LoadSendBank(folder.File("bank.w2b"), device);
    ASSERT_EQ(bank.failure, "");
    // The list of slots decides what is sent: slots without a voice are left out here, while an
    // ANS file below yields all 128.
    EXPECT_EQ(bank.slots, (std::vector<int32_t>{0, 1}));
    const Bytes expected = bank_fixture::SmallBankAns();
    EXPECT_EQ(Span(SlotDump(bank.image, 0)), DumpOf(expected, 0));
    EXPECT_EQ(Span(SlotDump(bank.image, 1)), DumpOf(expected, 1));
}

// The upper-case extension in the file name also checks that the kind of bank is chosen without
// regard to case.
TEST(SendBank, AnAnsFileIsSentAsIts128SlotsAndItsDeviceNumberIsByteTwoAlone) {
    testing_support::TempFolder folder;
    const Bytes ans = bank_fixture::ShortVoiceAns(3);
    WriteAll(folder.File("voices.ANS"), ans);
    const CPlg150AnDevice device;
    SendBank bank = LoadSendBank(folder.File("voices.ANS"), device);
    ASSERT_EQ(bank.failure, "");
    EXPECT_EQ(bank.slots.size(), 128u);
    EXPECT_EQ(bank.slots.back(), 127);
    // Loading an ANS file must not alter a byte. The device number is put in afterwards, by a
    // separate call on the image.
    EXPECT_TRUE(bank.image == ans);

    SetDeviceNumber(bank.image, 13);
    // The offsets of all differing bytes are gathered over the whole image, header and length
    // fields included, so a stray write outside the dumps shows up as well. The count of 128 holds
    // because the fixture's dumps carry a device number other than 13.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < ans.size(); ++i) {
        if (bank.image[i] != ans[i]) {
            EXPECT_EQ(bank.image[i], 0x0D) << i;
            changed.push_back(i);
        }
    }
    ASSERT_EQ(changed.size(), 128u);
    for (std::size_t slot = 0; slot < 128; ++slot) {
        // Byte two of a dump follows F0 and the manufacturer's id. Slot 0 has it at 14 + 4 + 2 =
        // 20, slot 1 at 1847 + 20 = 1867.
        EXPECT_EQ(changed[slot], kHeader + kRecord * slot + 4 + 2);
    }
}

// One good file is damaged in one place per case, so the failure text can be traced to that single
// change. The texts are compared whole, because they are what the user gets to read.
TEST(SendBank, ABankThatCannotBeSentSaysWhy) {
    testing_support::TempFolder folder;
    const Bytes good = bank_fixture::ShortVoiceAns(1);
    struct Case {
        const char* name;
        std::size_t at;  // a byte to change, or the size to cut the file to with `cut`
        uint8_t value;
        bool cut;
        std::string failure;
    };
    // Record 5 starts at 14 + 9235 = 9249. Damage in a middle slot shows that the check goes past
    // the first record and names the right slot.
    const std::size_t slot5 = kHeader + kRecord * 5;
    // Offsets past slot5 + 4 count within the dump: 1 is the manufacturer's id, 2 the device
    // number, 5 belongs to the byte count, 7 is the middle byte of the address 20 05 00, and kDump
    // - 1 is the closing F7. The value 0x80 at offset 100 has the top bit set, which MIDI does not
    // allow in SysEx data. A file must also carry the expected device number to be accepted.
    const std::vector<Case> cases = {
        {"short.ans", good.size() - 1, 0, true, "Not an ANS file! (236429 bytes, not 236430)"},
        {"header.ans", 3, 0x2E, false, "Not an ANS file! (no ANS file header)"},
        {"length.ans", slot5 + 1, 0x08, false,
         "Not an ANS file! (slot 5: a record length other than 1843)"},
        {"end.ans", slot5 + 4 + kDump - 1, 0x00, false,
         "Not an ANS file! (slot 5: not one SysEx message)"},
        {"data.ans", slot5 + 4 + 100, 0x80, false,
         "Not an ANS file! (slot 5: not one SysEx message)"},
        {"address.ans", slot5 + 4 + 7, 0x06, false,
         "Not an ANS file! (slot 5: not the voice bulk dump for 20 05 00)"},
        {"maker.ans", slot5 + 4 + 1, 0x41, false,
         "Not an ANS file! (slot 5: not the voice bulk dump for 20 05 00)"},
        {"device.ans", slot5 + 4 + 2, 0x01, false,
         "Not an ANS file! (slot 5: not the voice bulk dump for 20 05 00)"},
        {"count.ans", slot5 + 4 + 5, 0x27, false,
         "Not an ANS file! (slot 5: not the voice bulk dump for 20 05 00)"},
    };
    const CPlg150AnDevice device;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from reaching the next.
        Bytes bytes = good;
        if (c.cut) {
            bytes.resize(c.at);
        } else {
            bytes[c.at] = c.value;
        }
        WriteAll(folder.File(c.name), bytes);
        EXPECT_EQ(LoadSendBank(folder.File(c.name), device).failure, c.failure) << c.name;
    }
    // One byte too many is refused as a read failure with a reason, unlike one byte too few, which
    // gets the message about the size.
    Bytes large = good;
    large.push_back(0);
    WriteAll(folder.File("large.ans"), large);
    const SendBank tooLarge = LoadSendBank(folder.File("large.ans"), device);
    EXPECT_EQ(tooLarge.failure, "Cannot read ANS file!");
    EXPECT_TRUE(tooLarge.reason);
    // The directory exists under the name of a bank, so the answer must be that it cannot be read
    // and not that it was not found.
    std::filesystem::create_directory(folder.File("dir.ans"));
    EXPECT_EQ(LoadSendBank(folder.File("dir.ans"), device).failure, "Cannot read ANS file!");
    EXPECT_EQ(LoadSendBank(folder.File("missing.ans"), device).failure, "ANS file not found!");
    EXPECT_EQ(LoadSendBank(folder.File("missing.w2b"), device).failure, "W2B file not found!");
    // The W2B file itself is well formed, but 0x90 among the voice data is a MIDI status byte and
    // would break the SysEx message. The failure therefore says the bank cannot be sent, and names
    // slot 3 from the address 20 03 00.
    Bytes dirty = bank_fixture::VoiceData(1832, 1);
    dirty[10] = 0x90;
    WriteAll(folder.File("dirty.w2b"),
             bank_fixture::W2bFile({bank_fixture::BulkDump(bank_fixture::Hex("20 03 00"), dirty)}));
    EXPECT_EQ(LoadSendBank(folder.File("dirty.w2b"), device).failure,
              "Cannot send W2B file! (slot 3: not one SysEx message)");
    WriteAll(folder.File("empty.w2b"), bank_fixture::W2bFile({}));
    EXPECT_EQ(LoadSendBank(folder.File("empty.w2b"), device).failure,
              "No voices found in W2B file!");
}

// RunSendCommand on a scripted MIDI system with two output ports, its boxes printed on `err`.
class SendCommandTest : public ::testing::Test {
  protected:
    // The order of the two ports matters: it gives them the numbers 0 and 1, which the tests use
    // to choose a port and expect in the error text.
    void SetUp() override {
        midi.AddOutDevice("Midi Through:Port-0");
        midi.AddOutDevice("tarrow-peer:in");
        platform::InstallMidi(&midi);
        platform::InstallMessageBoxes(&boxes);
        WriteAll(folder.File("bank.w2b"), bank_fixture::SmallBank());
        WriteAll(folder.File("voices.ans"), bank_fixture::ShortVoiceAns(2));
    }
    // The installed pointers refer to members of this fixture, so they must be withdrawn before it
    // is destroyed.
    void TearDown() override {
        platform::InstallMidi(nullptr);
        platform::InstallMessageBoxes(nullptr);
    }

    // Calls the command in this process with options filled in directly, so no argument parsing
    // takes part. Bank names are taken relative to the test's folder, and the zero delay keeps a
    // run of 130 dumps quick.
    int Run(const std::string& port, const std::vector<std::string>& banks, int deviceNumber = 0) {
        CommandOptions options;
        options.sendPort = port;
        options.deviceNumber = deviceNumber;
        options.delayMs = 0;
        for (const std::string& bank : banks) {
            options.arguments.push_back(folder.File(bank));
        }
        const CommandStreams streams{in, out, err};
        return RunSendCommand(options, boxes, streams);
    }

    // Returns the long messages in the order of the calls. A message that the system refused is in
    // the list too, so the count is of attempts and not of deliveries.
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> sent;
        for (const platform::RecordedMidiCall& call : midi.calls()) {
            if (call.call == platform::MidiCall::kOutLongMessage) {
                sent.push_back(call.bytes);
            }
        }
        return sent;
    }

    bool Opened() const {
        for (const platform::RecordedMidiCall& call : midi.calls()) {
            if (call.call == platform::MidiCall::kOutOpen) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempFolder folder;
    platform::ScriptedMidiSystem midi;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // The boxes print on err, so they must stay declared after it: members are constructed in the
    // order of declaration.
    CPrintedMessageBoxes boxes{err, false};
};

// PEER finds tarrow-peer:in, so a port can be named by a part of its name in another case.
TEST_F(SendCommandTest, SendsEveryBanksDumpsInOrderWithTheDeviceNumber) {
    EXPECT_EQ(Run("PEER", {"bank.w2b", "voices.ans"}, 5), 0) << err.str();
    std::vector<Bytes> expected = {DumpOf(bank_fixture::SmallBankAns(), 0),
                                   DumpOf(bank_fixture::SmallBankAns(), 1)};
    const Bytes ans = bank_fixture::ShortVoiceAns(2);
    for (int slot = 0; slot < 128; ++slot) {
        expected.push_back(DumpOf(ans, slot));
    }
    // Neither bank holds device number 5, so the expected dumps get it at byte two, just as the
    // command must put it into both banks' images.
    for (Bytes& dump : expected) {
        dump[2] = 0x05;
    }
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), expected.size());
    // Two dumps of the small bank and 128 of the ANS file make 130. Comparing them inside
    // EXPECT_TRUE keeps a failure from printing them all.
    EXPECT_TRUE(sent == expected);
    EXPECT_EQ(err.str(), "tarrow-convert: " + folder.File("bank.w2b") +
                             " -> tarrow-peer:in: 2 voices sent\n"
                             "tarrow-convert: " +
                             folder.File("voices.ans") + " -> tarrow-peer:in: 128 voices sent\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(SendCommandTest, AFailedSendIsOneLineFromThePortAndStopsTheRun) {
    // Results are queued per kind of call and used up in order: the first dump goes out, the
    // second meets a missing device.
    midi.QueueResult(platform::MidiCall::kOutLongMessage, platform::MidiResult::kNoError);
    midi.QueueResult(platform::MidiCall::kOutLongMessage, platform::MidiResult::kNoDevice, 3);
    // The port is given by its number here. The second bank must not be started: the two attempts
    // both belong to the first bank, and no line about voices.ans is printed.
    EXPECT_EQ(Run("1", {"bank.w2b", "voices.ans"}), 1);
    EXPECT_EQ(Sent().size(), 2u);  // the second failed
    EXPECT_EQ(err.str(), "tarrow-convert: MIDI Out Error: " +
                             platform::DescribeMidiResult(platform::MidiResult::kNoDevice) +
                             "\n"
                             "tarrow-convert: " +
                             folder.File("bank.w2b") + " -> tarrow-peer:in: 1 of 2 voices sent\n");
}

// The system took every dump, but the port's close says the last ones did not go out.
TEST_F(SendCommandTest, ACloseThatCouldNotDeliverTheLastDumpsIsTheOutErrorAndFailsTheRun) {
    // The count still says 2 voices sent because both calls were accepted, yet the exit status
    // must be 1. Checking the send calls alone would report success for dumps that did not go out.
    midi.QueueResult(platform::MidiCall::kOutClose, platform::MidiResult::kNoDevice);
    EXPECT_EQ(Run("peer", {"bank.w2b"}), 1);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(err.str(), "tarrow-convert: MIDI Out Error: " +
                             platform::DescribeMidiResult(platform::MidiResult::kNoDevice) +
                             "\n"
                             "tarrow-convert: " +
                             folder.File("bank.w2b") + " -> tarrow-peer:in: 2 voices sent\n");
}

TEST_F(SendCommandTest, APortThatCannotBeOpenedIsItsOneErrorLine) {
    // With no open port there is nothing to count, so the error line stands alone, without the
    // line about the voices sent.
    midi.QueueResult(platform::MidiCall::kOutOpen, platform::MidiResult::kAllocated);
    EXPECT_EQ(Run("peer", {"bank.w2b"}), 1);
    EXPECT_EQ(err.str(), "tarrow-convert: MIDI Out Error: " +
                             platform::DescribeMidiResult(platform::MidiResult::kAllocated) + "\n");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SendCommandTest, NothingIsOpenedForAnUnknownPortOrABankThatCannotBeSent) {
    EXPECT_EQ(Run("synth", {"bank.w2b"}), 1);
    EXPECT_EQ(err.str(),
              "tarrow-convert: no MIDI output port matches 'synth': the ports are 0 'Midi "
              "Through:Port-0', 1 'tarrow-peer:in'\n");
    // The stream gathers text across runs, so it is emptied before the second one. The recorded
    // MIDI calls are kept, which lets the checks at the end cover both runs.
    err.str("");
    // The good bank comes first on purpose: all banks must load before the port is opened, or its
    // dumps would already be out when the missing one is noticed.
    EXPECT_EQ(Run("peer", {"bank.w2b", "missing.w2b"}), 1);
#ifdef _WIN32
    // The line closes with the system's own reason.
    const std::string start =
        "tarrow-convert: " + folder.File("missing.w2b") + ": W2B file not found! (";
    EXPECT_EQ(err.str().rfind(start, 0), 0u) << err.str();
#else
    EXPECT_EQ(err.str(), "tarrow-convert: " + folder.File("missing.w2b") +
                             ": W2B file not found! (No such file or directory)\n");
#endif
    EXPECT_FALSE(Opened());
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
