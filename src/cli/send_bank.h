#pragma once

// The bulk dumps --send sends for one bank argument: the slots that get a voice from a W2B bank,
// converted exactly as its ANS file would hold them; or the 128 slots of an ANS file, checked
// first to be one.

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "device/midi_device.h"

struct SendBank {
    std::string failure;         // why the bank cannot be sent; empty when it can
    std::error_code reason;      // the system's reason for the failure, when there is one
    std::vector<uint8_t> image;  // the bank as the bytes of its ANS file
    std::vector<int32_t> slots;  // the slots whose dumps are sent, ascending
    std::vector<int32_t> wrongChecksumSlots;  // copied voices whose checksum is wrong
};

// Reads `argument` (a file, or "-" for a W2B bank on standard input). A name ending in .ans in
// any case is read as an ANS file; anything else as a W2B bank, which fails when a voice it copies
// as it stands is not one clean SysEx message (a byte above 7F inside).
SendBank LoadSendBank(const std::string& argument, const CMidiDevice& device);

// The bulk dump of `slot` in an ANS file's bytes.
std::span<const uint8_t> SlotDump(std::span<const uint8_t> image, int32_t slot);

// Sets byte 2 of every slot's dump to `deviceNumber` (0 to 15), the device number a board
// answers to. The checksum does not cover that byte.
void SetDeviceNumber(std::vector<uint8_t>& image, int deviceNumber);

// What keeps `bytes` from being an ANS file of 128 voice bulk dumps for `device`, each with its
// slot's address and nothing between F0 and F7 above 7F; empty when nothing does.
std::string AnsLayoutProblem(std::span<const uint8_t> bytes, const CMidiDevice& device);
