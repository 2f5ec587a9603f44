#include "device/plg150an_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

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
    setenv("XDG_DATA_HOME", appData.path().c_str(), 1);
    const std::string expected = appData.path() + "/Quintara/CMidiDevice/PLG150-AN";
    {
        CPlg150AnDevice device;
        EXPECT_EQ(device.GetDataFolder(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    CPlg150AnDevice second;
    EXPECT_EQ(second.GetDataFolder(), expected);
}

TEST(Plg150AnDevice, WithoutAnApplicationDataFolderCreatesNothing) {
    testing_support::TempFolder cwd;
    const std::string savedData = getenv("XDG_DATA_HOME");
    const std::string savedHome = getenv("HOME");
    const auto savedCwd = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    setenv("XDG_DATA_HOME", "relative/data", 1);
    setenv("HOME", "", 1);
    EXPECT_EQ(GetAppDataFolder(), "");
    {
        CPlg150AnDevice device;
        EXPECT_EQ(device.GetDataFolder(), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
    std::filesystem::current_path(savedCwd);
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(GetAppDataFolder(), savedData);
}

TEST(Plg150AnDevice, HomeFallbackForTheApplicationDataFolder) {
    const std::string savedData = getenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(GetAppDataFolder(), std::string(getenv("HOME")) + "/.local/share");
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

TEST(Plg150AnDevice, CreateMessageClassifies) {
    CPlg150AnDevice device;
    const uint8_t change[] = {0xF0, 0x43, 0x10, 0x5C, 0x20, 0x00, 0x05, 0x40, 0xF7};
    auto parameter = device.CreateMessage(change, sizeof change);
    EXPECT_EQ(parameter->kind(), SysExKind::ParameterChange);
    EXPECT_EQ(parameter->address(), 0x200005);
    ASSERT_EQ(parameter->payloadLength(), 1);
    EXPECT_EQ(parameter->payload()[0], 0x40);

    const uint8_t dump[] = {0xF0, 0x43, 0x00, 0x5C, 0x00, 0x01, 0x20, 0x00, 0x00, 0x7F, 0x60, 0xF7};
    auto bulk = device.CreateMessage(dump, sizeof dump);
    EXPECT_EQ(bulk->kind(), SysExKind::BulkDump);
    EXPECT_EQ(bulk->address(), 0x200000);
    EXPECT_EQ(bulk->payloadLength(), 1);
    EXPECT_EQ(bulk->checksumStart(), 4);

    auto empty = device.CreateMessage(dump, 0);
    EXPECT_EQ(empty->length(), 0);
    EXPECT_EQ(empty->kind(), SysExKind::Unknown);
}

TEST(Plg150AnDevice, BuildBulkDumpForBlockAddress) {
    CPlg150AnDevice device;
    EXPECT_EQ(device.BuildBulkDump(0x000800, "00 00 00 00 00 00 00 24 29 2A 2B 2C"),
              "F0 43 00 5C 00 0C 00 08 00 00 00 00 00 00 00 00 24 29 2A 2B 2C 1E F7");
    // Only the low 24 bits of the address are rendered.
    EXPECT_EQ(device.BuildBulkDump(0x7F200100, "01"), "F0 43 00 5C 00 01 20 01 00 01 5D F7");
}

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

}  // namespace
