#pragma once

// Bank files and expected ANS bytes for tests, built from literal pieces by code of their own
// (nothing here calls the code under test).

#include <cstdint>
#include <string>
#include <vector>

namespace bank_fixture {

using Bytes = std::vector<uint8_t>;

// Bytes written as hex text: two digits a byte, blanks between.
Bytes Hex(const std::string& text);
void Append(Bytes& out, const Bytes& more);

// The Yamaha checksum of bytes[from, to): the value that makes the low 7 bits of the sum zero.
uint8_t Checksum(const Bytes& bytes, std::size_t from, std::size_t to);

// `count` data bytes of a recognisable pattern (all below 80).
Bytes VoiceData(std::size_t count, int seed);

// A bulk dump F0 43 <type> 5C <count> 20 <slot> 00 <data> <checksum> F7. `typeByte` 00 is a bulk
// dump for device number 0.
Bytes BulkDump(const Bytes& addressBytes, const Bytes& data, uint8_t typeByte = 0x00);
Bytes VoiceDump(int slot, const Bytes& data);
// A parameter change F0 43 10 5C <address> <data> F7.
Bytes ParameterChange(const Bytes& addressBytes, const Bytes& data);

// The rebuilt 1843-byte message of a slot holding the 296 bytes `shortVoice` widened.
Bytes ExpectedWidened(int slot, const Bytes& shortVoice);
// The rebuilt message of a slot holding the 1832 bytes `data`.
Bytes ExpectedRebuilt(int slot, const Bytes& data);
// The message of an empty slot.
Bytes ExpectedEmpty(int slot);

// An ANS file of the 128 given slot messages.
Bytes ExpectedAnsFile(const std::vector<Bytes>& slotMessages);

// A W2B file: 848 header bytes, then the pieces.
Bytes W2bFile(const std::vector<Bytes>& pieces);

// A small bank: a long voice in slot 0 and a short voice in slot 1; and its expected ANS file.
Bytes SmallBank();
Bytes SmallBankAns();

// A bank of 128 short voices (VoiceData with seed + slot) and its expected ANS file.
Bytes ShortVoiceBank(int seed);
Bytes ShortVoiceAns(int seed);

}  // namespace bank_fixture
