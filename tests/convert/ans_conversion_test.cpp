/*
 * Converts generated bank files and compares the output, byte for byte, with an expected file that
 * is put together separately. Cases() pairs each input file with 128 expected slot messages and
 * the expected counts. The single test writes the input to disk, loads it into a message list,
 * converts the list and compares. Between them the cases fill slots by copying, widening and
 * rebuilding, leave slots empty, and contain records that must be passed over.
 */
#include "convert/ans_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "device/plg150an_device.h"
#include "sysex/sysex_message_list.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using bank_fixture::Hex;

// slotMessages is indexed by slot number, not by position in the file, and needs exactly 128
// entries. The four counts add up to 128, since a slot falls into one group only.
struct BankCase {
    std::string name;
    Bytes file;                       // the W2B file
    std::vector<Bytes> slotMessages;  // the 128 expected messages
    SlotCounts counts;
};

Bytes Long(int slot) {
    return bank_fixture::VoiceDump(slot, bank_fixture::VoiceData(1832, slot));
}
// The offset of 200 gives a slot's short voice other bytes than its long one, so a mix-up shows:
// slot 0 starts with 00 when long and with 68 when short.
Bytes ShortData(int slot) {
    return bank_fixture::VoiceData(296, slot + 200);
}
Bytes Short(int slot) {
    return bank_fixture::VoiceDump(slot, ShortData(slot));
}

// The starting point for cases that fill few slots or none; they overwrite the entries of the
// slots they expect to be filled.
std::vector<Bytes> AllEmpty() {
    std::vector<Bytes> slots;
    for (int s = 0; s < 128; ++s) {
        slots.push_back(bank_fixture::ExpectedEmpty(s));
    }
    return slots;
}

SlotCounts Counts(int copied, int widened, int rebuilt, int empty) {
    SlotCounts counts;
    counts.copied = copied;
    counts.widened = widened;
    counts.rebuilt = rebuilt;
    counts.empty = empty;
    return counts;
}

std::vector<BankCase> Cases() {
    std::vector<BankCase> cases;
    {
        BankCase c{"all long", {}, {}, Counts(128, 0, 0, 0)};
        std::vector<Bytes> pieces;
        for (int s = 0; s < 128; ++s) {
            pieces.push_back(Long(s));
            c.slotMessages.push_back(Long(s));
        }
        c.file = bank_fixture::W2bFile(pieces);
        cases.push_back(c);
    }
    {
        BankCase c{"all short", {}, {}, Counts(0, 128, 0, 0)};
        std::vector<Bytes> pieces;
        for (int s = 0; s < 128; ++s) {
            pieces.push_back(Short(s));
            c.slotMessages.push_back(bank_fixture::ExpectedWidened(s, ShortData(s)));
        }
        c.file = bank_fixture::W2bFile(pieces);
        cases.push_back(c);
    }
    {
        // Slots in the order 0, 37, 74, ...; even slots long, odd short, every tenth missing; the
        // long voice of slot 0 has a wrong checksum and is still copied as it is.
        BankCase c{"mixed and shuffled", {}, AllEmpty(), Counts(64, 52, 0, 12)};
        // The 64 even slots are copied. Of the 64 odd ones, the 12 that end in 9 (9, 19, ... 119)
        // are missing, so 52 are widened.
        std::vector<Bytes> pieces;
        for (int i = 0; i < 128; ++i) {
            // 37 and 128 share no factor, so i from 0 to 127 reaches each slot exactly once; i = 4
            // gives 148 % 128 = 20.
            const int s = (i * 37) % 128;
            if (s % 10 == 9) {
                continue;
            }
            Bytes voice = s % 2 == 0 ? Long(s) : Short(s);
            if (s == 0) {
                // The last byte is F7 and the one before it the checksum. The changed voice also
                // becomes the expected message, so a recomputed checksum would fail the
                // comparison.
                voice[voice.size() - 2] ^= 0x01;
            }
            pieces.push_back(voice);
            c.slotMessages[static_cast<std::size_t>(s)] =
                s % 2 == 0 ? voice : bank_fixture::ExpectedWidened(s, ShortData(s));
        }
        c.file = bank_fixture::W2bFile(pieces);
        cases.push_back(c);
    }
    {
        // The first record at an address wins, whatever it is: a one-byte parameter change at
        // 20 05 00 leaves slot 5 empty although a voice follows.
        BankCase c{"repeated addresses", {}, AllEmpty(), Counts(1, 1, 0, 126)};
        // Slot 3 keeps its long voice and slot 4 its short one: order decides, and neither size is
        // preferred.
        c.file = bank_fixture::W2bFile({Long(3), Short(3), Short(4), Long(4),
                                        bank_fixture::ParameterChange(Hex("20 05 00"), Hex("40")),
                                        Long(5)});
        c.slotMessages[3] = Long(3);
        c.slotMessages[4] = bank_fixture::ExpectedWidened(4, ShortData(4));
        cases.push_back(c);
    }
    {
        // Stray bytes before a voice shift its layout, so that piece is dropped; the next reads.
        BankCase c{"stray bytes", {}, AllEmpty(), Counts(0, 1, 0, 127)};
        Bytes stray = Hex("AA BB");
        bank_fixture::Append(stray, Long(1));
        c.file = bank_fixture::W2bFile({stray, Short(2)});
        c.slotMessages[2] = bank_fixture::ExpectedWidened(2, ShortData(2));
        cases.push_back(c);
    }
    {
        BankCase c{"device number 1", {}, AllEmpty(), Counts(1, 0, 0, 127)};
        // Size and address of the first dump fit slot 0, but with type byte 01 it is passed over
        // and the slot stays empty.
        c.file = bank_fixture::W2bFile(
            {bank_fixture::BulkDump(Hex("20 00 00"), bank_fixture::VoiceData(1832, 0), 0x01),
             Long(1)});
        c.slotMessages[1] = Long(1);
        cases.push_back(c);
    }
    {
        BankCase c{"addresses outside the slots", {}, AllEmpty(), Counts(0, 1, 0, 127)};
        const Bytes data = bank_fixture::VoiceData(1832, 1);
        // 20 80 00 is one past slot 127, 21 00 00 and 1F 7F 00 have another first byte, and 20 00
        // 01 does not end in 00. Only the last piece, at 20 7F 00, is a slot.
        c.file = bank_fixture::W2bFile({bank_fixture::BulkDump(Hex("20 80 00"), data),
                                        bank_fixture::BulkDump(Hex("21 00 00"), data),
                                        bank_fixture::BulkDump(Hex("20 00 01"), data),
                                        bank_fixture::BulkDump(Hex("1F 7F 00"), data), Short(127)});
        c.slotMessages[127] = bank_fixture::ExpectedWidened(127, ShortData(127));
        cases.push_back(c);
    }
    {
        // A parameter change with 1832 data bytes is rebuilt as a bulk dump (copied it would be
        // 1840 bytes long and break the record lengths); one with 296 is widened.
        BankCase c{"only parameter changes", {}, AllEmpty(), Counts(0, 1, 1, 126)};
        const Bytes full = bank_fixture::VoiceData(1832, 6);
        const Bytes part = bank_fixture::VoiceData(296, 7);
        // 20 00 05 is not the start of a slot, and two data bytes are no voice, so these two
        // changes leave slots 0 and 8 empty.
        c.file =
            bank_fixture::W2bFile({bank_fixture::ParameterChange(Hex("20 00 05"), Hex("40")),
                                   bank_fixture::ParameterChange(Hex("20 06 00"), full),
                                   bank_fixture::ParameterChange(Hex("20 07 00"), part),
                                   bank_fixture::ParameterChange(Hex("20 08 00"), Hex("01 02"))});
        c.slotMessages[6] = bank_fixture::ExpectedRebuilt(6, full);
        c.slotMessages[7] = bank_fixture::ExpectedWidened(7, part);
        cases.push_back(c);
    }
    {
        BankCase c{"a voice of another size", {}, AllEmpty(), Counts(0, 0, 0, 128)};
        // 1833 is one byte more than a long voice: a size close to the right one is not cut to
        // fit.
        c.file =
            bank_fixture::W2bFile({bank_fixture::VoiceDump(9, bank_fixture::VoiceData(100, 9)),
                                   bank_fixture::VoiceDump(10, bank_fixture::VoiceData(1833, 9))});
        cases.push_back(c);
    }
    cases.push_back({"header only", bank_fixture::W2bFile({}), AllEmpty(), Counts(0, 0, 0, 128)});
    {
        Bytes shortFile = Long(0);
        // The resulting 501 bytes start like a real dump and end in F7, but they all lie within
        // the length of the 848-byte header, so no message may be found.
        shortFile.resize(500);
        shortFile.push_back(0xF7);
        cases.push_back({"shorter than the header", shortFile, AllEmpty(), Counts(0, 0, 0, 128)});
    }
    return cases;
}

TEST(ConvertToAns, GivesTheExpectedBytesForEveryBank) {
    testing_support::TempFolder folder;
    CPlg150AnDevice device;
    for (const BankCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("bank.w2b");
        testing_support::WriteAll(path, c.file);
        CSysExMessageList list;
        list.LoadFromFile(path, device, 848, false);
        int steps = 0;
        const AnsImage image = ConvertToAns(list, device, [&steps] { ++steps; });

        ASSERT_EQ(c.slotMessages.size(), 128u);
        const Bytes expected = bank_fixture::ExpectedAnsFile(c.slotMessages);
        // 14 header bytes and 128 records of 4 + 1843 bytes make 14 + 128 * 1847 = 236430. This
        // asserts the size of the fixture's own file before the image is judged by it.
        ASSERT_EQ(expected.size(), 236430u);
        EXPECT_EQ(image.bytes.size(), 236430u);
        EXPECT_TRUE(image.bytes == expected);
        // The comparison of the whole file tells only that something differs; this loop names the
        // slot. The size test in the condition keeps the iterators inside an image that came out
        // too short.
        for (std::size_t s = 0; s < 128 && image.bytes.size() == expected.size(); ++s) {
            const auto record = image.bytes.begin() + 14 + static_cast<long>(s * 1847);
            ASSERT_EQ(Bytes(record, record + 4), Hex("33 07 00 00")) << s;
            ASSERT_EQ(Bytes(record + 4, record + 1847), c.slotMessages[s]) << "slot " << s;
        }
        // Empty slots count as steps too, so the number is the same for each bank.
        EXPECT_EQ(steps, 128);
        EXPECT_EQ(image.counts.copied, c.counts.copied);
        EXPECT_EQ(image.counts.widened, c.counts.widened);
        EXPECT_EQ(image.counts.rebuilt, c.counts.rebuilt);
        EXPECT_EQ(image.counts.empty, c.counts.empty);
    }
}

}  // namespace
