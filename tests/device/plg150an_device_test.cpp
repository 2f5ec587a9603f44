/*
 * Checks the concrete device from construction to editing: its identity and data folder, the SysEx
 * text it builds and parses, and the blocks in which it stores dumps. Construction fills blocks[0]
 * and leaves the others empty. RequestParameter replays blocks[0] to the receivers, whereas
 * SetParameter writes new values into another block whose address matches and renews its checksum.
 * The constructor also creates the data folder, so the tests about folders set their environment
 * variables before they build a device.
 */
#include "device/plg150an_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "environment.h"
#include "platform/files.h"
#include "scoped_data_home.h"
#include "scripted_midi_fixture.h"
#include "sysex/checksum.h"
#include "sysex/sysex_message.h"
#include "temp_folder.h"

namespace {

TEST(Plg150AnDevice, Identity) {
    CPlg150AnDevice device;
    EXPECT_EQ(device.GetDeviceName(), "PLG150-AN");
    EXPECT_EQ(device.manufacturerId, 0x43);
    EXPECT_EQ(device.modelIdText, "5C");
    EXPECT_EQ(device.deviceNumber, 0);
    EXPECT_EQ(device.SysExHeaderText(), "F0 43");
    EXPECT_EQ(device.SysExTailText(), "F7");
}

TEST(Plg150AnDevice, CreatesItsDataFolderUnderTheApplicationDataFolder) {
    testing_support::TempFolder appData;
    const testing_support::ScopedDataHome dataHome(appData.path());
    const char s = platform::kPathSeparator;
    const std::string expected =
        appData.path() + s + "Quintara" + s + "CMidiDevice" + s + "PLG150-AN";
    {
        CPlg150AnDevice device;
        EXPECT_EQ(device.GetDataFolder(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    // The folder exists by now, and a second construction has to accept it and report the same
    // path.
    CPlg150AnDevice second;
    EXPECT_EQ(second.GetDataFolder(), expected);
}

TEST(Plg150AnDevice, WithoutAnApplicationDataFolderCreatesNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always names an application-data folder";
#else
    testing_support::TempFolder cwd;
    // Both variables must be set when the test starts, because a std::string cannot be built from
    // the null that getenv returns for a missing one.
    const std::string savedData = getenv("XDG_DATA_HOME");
    const std::string savedHome = getenv("HOME");
    const auto savedCwd = std::filesystem::current_path();
    // Working in an empty folder makes a mistake visible: a data path taken as relative would
    // create its directories here.
    std::filesystem::current_path(cwd.path());
    // A relative path counts as unset, as the XDG base directory rules demand, and with HOME empty
    // no fallback remains, so the folder name comes out empty.
    testing_support::SetVariable("XDG_DATA_HOME", "relative/data");
    testing_support::SetVariable("HOME", "");
    EXPECT_EQ(GetAppDataFolder(), "");
    {
        CPlg150AnDevice device;
        EXPECT_EQ(device.GetDataFolder(), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
    // Leaves the temporary folder before its destructor runs.
    std::filesystem::current_path(savedCwd);
    testing_support::SetVariable("XDG_DATA_HOME", savedData.c_str());
    testing_support::SetVariable("HOME", savedHome.c_str());
    // The answer follows the restored variable at once, so GetAppDataFolder cannot be holding on
    // to its earlier empty result.
    EXPECT_EQ(GetAppDataFolder(), savedData);
#endif
}

TEST(Plg150AnDevice, HomeFallbackForTheApplicationDataFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "$HOME is a POSIX convention";
#else
    const std::string savedData = getenv("XDG_DATA_HOME");
    // The environment belongs to the whole process, so the saved value is put back afterwards for
    // the tests that follow.
    testing_support::RemoveVariable("XDG_DATA_HOME");
    EXPECT_EQ(GetAppDataFolder(), std::string(getenv("HOME")) + "/.local/share");
    testing_support::SetVariable("XDG_DATA_HOME", savedData.c_str());
#endif
}

TEST(Plg150AnDevice, CreateMessageClassifies) {
    CPlg150AnDevice device;
    const uint8_t change[] = {0xF0, 0x43, 0x10, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};
    auto parameter = device.CreateMessage(change, sizeof change);
    EXPECT_EQ(parameter->kind(), SysExKind::ParameterChange);
    EXPECT_EQ(parameter->address(), 0x200005);
    ASSERT_EQ(parameter->payloadLength(), 1);
    EXPECT_EQ(parameter->payload()[0], 0x40);

    // A dump carries a count, 00 01, ahead of its address 20 00 00. The sum starts at that count,
    // index 4: in hex 01 + 20 + 7F = A0, the low seven bits are 20, and 80 - 20 gives the checksum
    // 60.
    const uint8_t dump[] = {0xF0, 0x43, 0x00, 0x5C, 0x00, 0x01, 0x20, 0x00, 0x00, 0x7F, 0x60, 0xF7};
    auto bulk = device.CreateMessage(dump, sizeof dump);
    EXPECT_EQ(bulk->kind(), SysExKind::BulkDump);
    EXPECT_EQ(bulk->address(), 0x200000);
    EXPECT_EQ(bulk->payloadLength(), 1);
    EXPECT_EQ(bulk->checksumStart(), 4);

    // A count of 0 yields an empty message of kind Unknown, not a null pointer.
    auto empty = device.CreateMessage(dump, 0);
    EXPECT_EQ(empty->length(), 0);
    EXPECT_EQ(empty->kind(), SysExKind::Unknown);
}

// In hex, the count 0C and the address byte 08 add up to 14 and the payload to CE, together E2.
// The low seven bits are 62, and 80 - 62 gives the checksum 1E.
TEST(Plg150AnDevice, BuildBulkDumpForBlockAddress) {
    CPlg150AnDevice device;
    EXPECT_EQ(device.BuildBulkDump(0x000800, "00 00 00 00 00 00 00 24 29 2A 2B 2C"),
              "F0 43 00 5C 00 0C 00 08 00 00 00 00 00 00 00 00 24 29 2A 2B 2C 1E F7");
    // Only the low 24 bits of the address are rendered.
    EXPECT_EQ(device.BuildBulkDump(0x7F200100, "01"), "F0 43 00 5C 00 01 20 01 00 01 5D F7");
}

// The count is split into two seven-bit bytes: 1832 = 14 * 128 + 40, hence 0E 28. Nine leading
// bytes, the payload, the checksum and F7 make 1843. With a zero payload the sum is 0E + 28 + 20 =
// 56 in hex, and 80 - 56 = 2A.
TEST(Plg150AnDevice, SlotZeroBulkDumpOf1832ZeroBytes) {
    CPlg150AnDevice device;
    CByteBuffer zeros;
    zeros.Allocate(1832);
    CByteBuffer dump(device.BuildBulkDump(0x200000, zeros.ToHexText()));
    ASSERT_EQ(dump.length(), 1843);
    const uint8_t head[] = {0xF0, 0x43, 0x00, 0x5C, 0x0E, 0x28, 0x20, 0x00, 0x00};
    EXPECT_TRUE(std::equal(head, head + 9, dump.data()));
    EXPECT_EQ(dump.data()[1841], 0x2A);
    EXPECT_EQ(dump.data()[1842], 0xF7);
}

// Base address and offset are added, giving 20 00 05. A signed -3 must still fit one data byte
// below 80 hex and goes out as 3D, which is 61, or 64 - 3.
TEST(Plg150AnDevice, BuildParameterChange) {
    CPlg150AnDevice device;
    CParameterInfo param;
    param.baseAddress = 0x200000;
    param.offset = 5;
    param.groups = 1;
    EXPECT_EQ(device.BuildParameterChange(param, 64), "F0 43 10 5C 20 00 05 40 F7");
    param.isSigned = 1;
    EXPECT_EQ(device.BuildParameterChange(param, -3), "F0 43 10 5C 20 00 05 3D F7");
}

const char* const kBlock1 = "F0 43 00 5C 00 0C 00 08 00 00 00 00 00 00 00 00 24 29 2A 2B 2C 1E F7";

TEST(Plg150AnDevice, StateAfterConstruction) {
    CPlg150AnDevice device;
    // The state is already kConnected although construction opens no port.
    EXPECT_EQ(device.connectionState, CMidiDevice::kConnected);
    EXPECT_EQ(device.blocks[0].ToHexText(), kBlock1);
    EXPECT_EQ(device.blocks[0].kind(), SysExKind::BulkDump);
    EXPECT_EQ(device.blocks[0].address(), 0x000800);
    // Four leading bytes, two for the count and three for the address come before the payload.
    EXPECT_EQ(device.blocks[0].payload(), device.blocks[0].data() + 9);
    EXPECT_EQ(device.blocks[0].payloadLength(), 12);
    EXPECT_EQ(device.blocks[0].checksumStart(), 4);
    for (int b = 1; b < 4; ++b) {
        EXPECT_EQ(device.blocks[b].length(), 0);
        // An empty message reports -1, which cannot be confused with the real address 0.
        EXPECT_EQ(device.blocks[b].address(), -1);
    }
    ASSERT_EQ(device.voiceBanks.count(), 3);
    // 9216 is 36 * 256, so the three numbers share the high byte 36 and differ only in the low
    // one, 0 to 2.
    EXPECT_EQ(device.voiceBanks.At(0)->BankNumber(), 9216);
    EXPECT_EQ(device.voiceBanks.At(1)->BankNumber(), 9217);
    EXPECT_EQ(device.voiceBanks.At(2)->BankNumber(), 9218);
    EXPECT_EQ(device.voiceBanks.At(2)->listName, "USER");
    EXPECT_EQ(device.performanceBanks.count(), 0);
    EXPECT_NE(device.database.FindSection("VOICES"), nullptr);
    EXPECT_EQ(device.BuildParameterRequest(CParameterInfo{}), "");
    EXPECT_EQ(device.QueryPair(1, 2), 0);
    EXPECT_EQ(device.QueryText("x", 1), 0);
}

TEST(Plg150AnDevice, ReloadBanksLeavesPerformanceBanksAsTheyAre) {
    CPlg150AnDevice device;
    // Filled by hand from the voice section, because construction leaves this list empty; the
    // three entries must survive the reload.
    device.performanceBanks.Rebuild(device.database, device.dataFolder, "VOICES");
    device.ReloadBanks();
    EXPECT_EQ(device.voiceBanks.count(), 3);
    EXPECT_EQ(device.performanceBanks.count(), 3);
}

class Plg150AnOnScriptedMidi : public ScriptedMidiTest {};

TEST_F(Plg150AnOnScriptedMidi, ConstructionOpensNoPortAndSendsNothing) {
    midi.AddOutDevice("Out");
    midi.AddInDevice("In");
    {
        CPlg150AnDevice device;
        EXPECT_EQ(device.inputNames.names(), std::vector<std::string>{"In"});
    }
    // The device is already destroyed here, so calls made by its destructor are checked too. Only
    // counting the ports and asking for their properties is allowed.
    for (const auto& call : midi.calls()) {
        EXPECT_TRUE(call.call == platform::MidiCall::kInDeviceCount ||
                    call.call == platform::MidiCall::kInDeviceCaps ||
                    call.call == platform::MidiCall::kOutDeviceCount ||
                    call.call == platform::MidiCall::kOutDeviceCaps);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// Records the bytes of every message it hears.
class Recorder : public CMidiMessageListener {
  public:
    void OnMessage(const CSysExMessage& message) override { heard.push_back(message.ToHexText()); }
    std::vector<std::string> heard;
};

// The parameter's address plays no part: 0x123456 is not the block's 0x000800, yet the receiver
// hears blocks[0]. It needs no open port, and the replay leaves the block as it was.
TEST(Plg150AnDevice, RequestParameterReplaysBlockOne) {
    CPlg150AnDevice device;
    Recorder recorder;
    device.receivers.push_back(&recorder);
    CParameterInfo any;
    any.baseAddress = 0x123456;
    device.RequestParameter(any);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{kBlock1});
    EXPECT_EQ(device.blocks[0].ToHexText(), kBlock1);
}

// Address and offset would both fit, as 5 lies inside the 12 payload bytes, so only the exclusion
// of blocks[0] can keep it unchanged.
TEST(Plg150AnDevice, SetParameterNeverChangesBlockOne) {
    CPlg150AnDevice device;
    CParameterInfo param;
    param.baseAddress = 0x000800;
    param.offset = 5;
    param.groups = 1;
    device.SetParameter(param, 9, false);
    EXPECT_EQ(device.blocks[0].ToHexText(), kBlock1);
}

TEST(Plg150AnDevice, SetParameterMirrorsIntoAMatchingBlock) {
    CPlg150AnDevice device;
    CByteBuffer zeros;
    zeros.Allocate(20);
    device.blocks[1].FromHexText(device.BuildBulkDump(0x200000, zeros.ToHexText()));
    CParameterInfo param;
    param.baseAddress = 0x200000;
    param.offset = 5;
    param.groups = 1;
    param.isSigned = 1;
    device.SetParameter(param, -3, false);
    // A reference, so the later checks see the block as the second SetParameter leaves it.
    const CSysExMessage& block = device.blocks[1];
    EXPECT_EQ(block.payload()[5], 0x3D);
    // Count 00 14, address 20 00 00, 3D: sum 0x71, checksum 0x0F.
    EXPECT_EQ(block.data()[block.length() - 2], 0x0F);
    EXPECT_EQ(SysExChecksum(block, 4), 0x0F);

    // Two groups from offset 19: the first lands on the last payload byte, the second would
    // fall outside the payload and is skipped.
    param.offset = 19;
    param.groups = 2;
    param.isSigned = 0;
    // 0x0101 is 257, or 2 * 128 + 1, so the groups are 02 and 01 with the higher one first. 02
    // goes to payload index 19; index 20 already is the checksum byte, which is why 01 must not be
    // written.
    device.SetParameter(param, 0x0101, false);
    EXPECT_EQ(block.payload()[19], 0x02);
    EXPECT_EQ(block.data()[block.length() - 1], 0xF7);
    EXPECT_EQ(SysExChecksum(block, 4), block.data()[block.length() - 2]);
}

TEST(Plg150AnDevice, SetParameterLeavesABlockWithoutAStoredByteAsItWas) {
    struct Case {
        const char* why;
        const char* block;  // address 20 00 00
        int32_t offset;
    };
    // In the first case the two groups aim at offsets 2 and 3 of a two-byte payload. The right
    // checksum would be 5B, so a needless rewrite of 7F would show. The last case has ten bytes
    // where an empty dump needs eleven, which makes its payload length -1.
    const Case cases[] = {
        // Its checksum byte 7F is wrong on purpose: only a stored byte may rewrite it.
        {"offset past the payload", "F0 43 00 5C 00 02 20 00 00 01 02 7F F7", 2},
        {"no payload at all", "F0 43 00 5C 00 00 20 00 00 7F F7", 0},
        // Too short for its checksum and F7: length - 2 is an address byte.
        {"negative payload length", "F0 43 00 5C 00 00 20 00 00 F7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CPlg150AnDevice device;
        device.blocks[1].FromHexText(c.block);
        // Ensures that the address matches, so the block stays unchanged for want of a stored byte
        // and not because it was passed over.
        ASSERT_EQ(device.blocks[1].address(), 0x200000);
        CParameterInfo param;
        param.baseAddress = 0x200000;
        param.offset = c.offset;
        param.groups = 2;
        device.SetParameter(param, 0x0101, false);
        EXPECT_EQ(device.blocks[1].ToHexText(), c.block);
    }
}

}  // namespace
