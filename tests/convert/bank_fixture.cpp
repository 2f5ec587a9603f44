/*
 * Builds W2B banks, and the ANS files expected from them, out of generated voice bytes. Messages
 * are made first and then joined behind a file header: W2bFile takes any list of pieces, even
 * malformed ones, while ExpectedAnsFile puts four length bytes before each slot message. A bank
 * and its expected file match only when both are built from the same seeds.
 */
#include "bank_fixture.h"

#include <algorithm>
#include <sstream>

namespace bank_fixture {

Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // A token that does not start as a hex number makes stoul throw; a value above FF would
        // keep only its low byte.
        bytes.push_back(static_cast<uint8_t>(std::stoul(token, nullptr, 16)));
    }
    return bytes;
}

void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

uint8_t Checksum(const Bytes& bytes, std::size_t from, std::size_t to) {
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += bytes[i];
    }
    // The outer % 128 turns 128 into 0 when the sum is already a multiple of 128. A sum of 300
    // leaves 44 and gives 84, and 300 + 84 = 3 * 128.
    return static_cast<uint8_t>((128 - sum % 128) % 128);
}

Bytes VoiceData(std::size_t count, int seed) {
    Bytes data(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 5 is odd, so seeds 0 to 127 each give a different first byte. Seed 2 starts with 10 and
        // 13, and i = 7 gives 10 + 21 + 1 = 32.
        data[i] = static_cast<uint8_t>((static_cast<std::size_t>(seed) * 5 + i * 3 + i / 7) & 0x7F);
    }
    return data;
}

Bytes BulkDump(const Bytes& addressBytes, const Bytes& data, uint8_t typeByte) {
    // The count is sent as two 7-bit halves, high half first: 296 = 2 * 128 + 40 gives 02 28.
    Bytes message = {0xF0,
                     0x43,
                     typeByte,
                     0x5C,
                     static_cast<uint8_t>((data.size() >> 7) & 0x7F),
                     static_cast<uint8_t>(data.size() & 0x7F)};
    Append(message, addressBytes);
    Append(message, data);
    // The sum starts at index 4, so it covers count, address and data but not the four leading
    // bytes.
    message.push_back(Checksum(message, 4, message.size()));
    message.push_back(0xF7);
    return message;
}

Bytes VoiceDump(int slot, const Bytes& data) {
    return BulkDump({0x20, static_cast<uint8_t>(slot), 0x00}, data);
}

Bytes ParameterChange(const Bytes& addressBytes, const Bytes& data) {
    Bytes message = {0xF0, 0x43, 0x10, 0x5C};
    Append(message, addressBytes);
    Append(message, data);
    message.push_back(0xF7);
    return message;
}

Bytes ExpectedRebuilt(int slot, const Bytes& data) {
    // 0E 28 is the fixed count 14 * 128 + 40 = 1832, so data must have exactly that length.
    Bytes message = Hex("F0 43 00 5C 0E 28 20");
    message.push_back(static_cast<uint8_t>(slot));
    message.push_back(0x00);
    Append(message, data);
    message.push_back(Checksum(message, 4, message.size()));
    message.push_back(0xF7);
    return message;
}

Bytes ExpectedWidened(int slot, const Bytes& shortVoice) {
    // 104 + 768 * 2 + 192 = 1832 bytes. The pairs go in after the first 104, so the short voice
    // needs at least that many.
    Bytes data(shortVoice.begin(), shortVoice.begin() + 104);
    for (int pair = 0; pair < 768; ++pair) {
        Append(data, {0x01, 0x00});
    }
    data.insert(data.end(), shortVoice.begin() + 104, shortVoice.end());
    return ExpectedRebuilt(slot, data);
}

Bytes ExpectedEmpty(int slot) {
    // The result is not all zero, because the 768 inserted pairs 01 00 are part of it.
    return ExpectedWidened(slot, Bytes(296, 0x00));
}

Bytes ExpectedAnsFile(const std::vector<Bytes>& slotMessages) {
    Bytes file = Hex("50 4C 47 2D 41 4E 20 53 20 56 30 2E 30 31");
    for (const Bytes& message : slotMessages) {
        // 0x0733 = 1843, low byte first: the fixed length of the message that follows.
        Append(file, Hex("33 07 00 00"));
        Append(file, message);
    }
    return file;
}

Bytes W2bFile(const std::vector<Bytes>& pieces) {
    Bytes file(848, 0x00);
    // A tag and an F7, which must not end a message: the header is skipped unread.
    const std::string tag = "test bank\xF7";
    std::copy(tag.begin(), tag.end(), file.begin());
    for (const Bytes& piece : pieces) {
        Append(file, piece);
    }
    return file;
}

Bytes SmallBank() {
    return W2bFile({VoiceDump(0, VoiceData(1832, 1)), VoiceDump(1, VoiceData(296, 2))});
}

Bytes SmallBankAns() {
    std::vector<Bytes> slots = {VoiceDump(0, VoiceData(1832, 1)),
                                ExpectedWidened(1, VoiceData(296, 2))};
    for (int s = 2; s < 128; ++s) {
        slots.push_back(ExpectedEmpty(s));
    }
    return ExpectedAnsFile(slots);
}

Bytes ShortVoiceBank(int seed) {
    std::vector<Bytes> pieces;
    for (int slot = 0; slot < 128; ++slot) {
        pieces.push_back(VoiceDump(slot, VoiceData(296, seed + slot)));
    }
    return W2bFile(pieces);
}

Bytes ShortVoiceAns(int seed) {
    std::vector<Bytes> slots;
    for (int slot = 0; slot < 128; ++slot) {
        slots.push_back(ExpectedWidened(slot, VoiceData(296, seed + slot)));
    }
    return ExpectedAnsFile(slots);
}

}  // namespace bank_fixture
