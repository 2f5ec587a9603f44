/*
 * Compares the messages a CVoiceMessageFrame writes straight into a buffer with those the device
 * builds from hex text for the same address and data. A frame is made from a device whose settings
 * are already in place, then used again for many slots and voices. The output buffer belongs to
 * the caller and must have room for the 1843 bytes of a message.
 */
#include "convert/voice_message_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "bank_fixture.h"
#include "device/plg150an_device.h"
#include "sysex/byte_buffer.h"
#include "sysex/hex_text.h"

namespace {

using bank_fixture::Bytes;

// The message as the device's template makes it from the data's hex text: what the frame must
// give, byte for byte.
Bytes TemplateMessage(const CMidiDevice& device, int32_t address, const Bytes& data) {
    std::string text;
    hex_text::AppendBytes(text, data.data(), data.size());
    const CByteBuffer message(device.BuildBulkDump(address, text));
    return Bytes(message.data(), message.data() + message.length());
}

Bytes Widened(const Bytes& shortVoice) {
    // WidenVoice gets a bare pointer and cannot grow the vector, so all 1832 bytes must exist
    // before the call.
    Bytes data(1832);
    WidenVoice(shortVoice.data(), data.data());
    return data;
}

Bytes Ramp(std::size_t count) {
    Bytes data(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 37 is odd, so 256 steps in a row give 256 different bytes; even the 296-byte ramp is
        // long enough for that.
        data[i] = static_cast<uint8_t>(i * 37);  // every byte value, high bit set or not
    }
    return data;
}

TEST(VoiceMessageFrame, FillsInWhatTheTemplateMakesForEverySlotDataAndDeviceNumber) {
    CPlg150AnDevice device;
    const std::vector<Bytes> longVoices = {Bytes(1832, 0x00), Bytes(1832, 0x7F), Bytes(1832, 0xFF),
                                           Ramp(1832), bank_fixture::VoiceData(1832, 3)};
    const std::vector<Bytes> shortVoices = {Bytes(296, 0x00), Bytes(296, 0xFF), Ramp(296),
                                            bank_fixture::VoiceData(296, 8)};
    // 16 no longer fits in four bits, so the frame must also agree with the template on a number
    // past 15.
    for (const int32_t deviceNumber : {0, 1, 15, 16}) {
        device.deviceNumber = deviceNumber;
        // Made after the device number is set and made anew for each number, so the test does not
        // rely on a frame following later changes to the device.
        const CVoiceMessageFrame frame(device);
        for (const int32_t slot : {0x00, 0x01, 0x40, 0x7F}) {
            const int32_t address = 0x200000 + 0x100 * slot;
            SCOPED_TRACE("device number " + std::to_string(deviceNumber) + ", slot " +
                         std::to_string(slot));
            for (const Bytes& voice : longVoices) {
                Bytes message(1843);
                frame.WriteMessage(address, voice.data(), message.data());
                // ASSERT ends the test at the first difference, which keeps one fault from
                // printing hundreds of long messages.
                ASSERT_EQ(message, TemplateMessage(device, address, voice));
            }
            for (const Bytes& voice : shortVoices) {
                Bytes message(1843);
                frame.WriteWidened(address, voice.data(), message.data());
                ASSERT_EQ(message, TemplateMessage(device, address, Widened(voice)));
            }
        }
    }
}

TEST(VoiceMessageFrame, KeepsTheSlotsLengthForAModelIdOfAnotherSize) {
    CPlg150AnDevice device;
    // One id has no byte and the other has two, where the usual messages carry the single byte 5C.
    for (const char* modelId : {"", "5C 01"}) {
        device.modelIdText = modelId;
        const CVoiceMessageFrame frame(device);
        // One byte more than a message, filled with 0xAA as a guard. With a two-byte id an
        // unlimited message would be 1844 bytes long and overwrite the guard at 1843.
        Bytes message(1844, 0xAA);
        frame.WriteMessage(0x200000, Bytes(1832, 0x00).data(), message.data());
        EXPECT_EQ(message[1843], 0xAA) << modelId;
    }
}

}  // namespace
