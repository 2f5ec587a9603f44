/*
 * Checks how a bank file becomes a list of message records. Temporary files are built from a
 * filler header and hex pieces, then loaded with the header size as the offset; other cases hand a
 * buffer straight to the parser. The bytes are cut after each F7, and a flag decides whether
 * pieces of unknown kind are kept. The cases also cover load results, the replacing of earlier
 * contents, and records that must stay put while the list grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sysex/sysex_message_factory.h"
#include "sysex/sysex_message_list.h"
#include "temp_folder.h"

namespace {

// Makes records the way the device's factory does.
class Factory : public CSysExMessageFactory {
  public:
    std::unique_ptr<CSysExMessage> CreateMessage(const uint8_t* bytes,
                                                 int32_t count) const override {
        auto message = std::make_unique<CSysExMessage>();
        message->SetData(bytes, count);
        return message;
    }
};

// BankFile writes exactly this many filler bytes and the loads skip the same number, so the first
// piece starts right at the offset.
constexpr int32_t kHeaderSize = 848;

void Append(std::vector<uint8_t>& out, const std::string& hex) {
    CByteBuffer bytes(hex);
    out.insert(out.end(), bytes.data(), bytes.data() + bytes.length());
}

// A bank file: header bytes (with F7 in them, which must not count), then the given pieces.
std::vector<uint8_t> BankFile(const std::vector<std::string>& pieces) {
    std::vector<uint8_t> file(kHeaderSize, 0xF7);
    for (const std::string& piece : pieces) {
        Append(file, piece);
    }
    return file;
}

const char* const kVoice0 = "F0 43 00 5C 00 02 20 00 00 11 22 4D F7";
const char* const kChange = "F0 43 10 5C 20 00 05 40 F7";
const char* const kStrayThenVoice1 = "AA BB F0 43 00 5C 00 01 20 01 00 7F 5F F7";
const char* const kDeviceOne = "F0 43 01 5C 00 01 20 02 00 7F 5E F7";
const char* const kVoice3 = "F0 43 00 5C 00 01 20 03 00 01 5C F7";
const char* const kTrailing = "F0 43 00 5C 00 01 20 04 00";

TEST(W2bReader, KeepsBulkDumpsAndParameterChangesInFileOrder) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("bank.w2b");
    // Seven pieces go in and three come out. The last argument of the load is false, so a piece
    // has to be a recognised dump or change to be kept.
    testing_support::WriteAll(
        path, BankFile({kVoice0, kChange, kStrayThenVoice1, kDeviceOne, "F7", kVoice3, kTrailing}));
    Factory factory;
    CSysExMessageList list;
    EXPECT_EQ(list.LoadFromFile(path, factory, kHeaderSize, false),
              CByteBuffer::LoadResult::kLoaded);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).ToHexText(), kVoice0);
    EXPECT_EQ(list.At(1).kind(), SysExKind::ParameterChange);
    EXPECT_EQ(list.At(1).address(), 0x200005);
    // Stray bytes before F0 shift the layout (byte 2 is F0), so that piece is dropped; so are the
    // dump for device number 1, the lone F7 and the trailing piece without F7.
    EXPECT_EQ(list.At(2).ToHexText(), kVoice3);
}

TEST(W2bReader, KeepAllKeepsEveryPieceEndingInF7) {
    Factory factory;
    CSysExMessageList list;
    CByteBuffer buffer(std::string(kChange) + " " + kDeviceOne + " F7 " + kTrailing);
    // With true the kind no longer matters, so the dump for device number 1 and the lone F7 stay.
    // The trailing piece is still left out because no F7 closes it.
    list.ParseMessages(buffer, factory, true);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(1).ToHexText(), kDeviceOne);
    EXPECT_EQ(list.At(2).ToHexText(), "F7");
    // Parsing the same buffer again shows that the first pass left it intact. The count of 1 also
    // shows that a parse replaces the records instead of adding to them.
    list.ParseMessages(buffer, factory, false);
    EXPECT_EQ(list.Count(), 1);
}

TEST(W2bReader, FilesWithoutMessagesGiveAnEmptyList) {
    testing_support::TempFolder folder;
    Factory factory;
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        CByteBuffer::LoadResult result;
    };
    // A file of exactly the header size and one shorter than it give the same result. The third
    // file does have bytes after the header, so it counts as loaded even though no record comes of
    // it.
    const Case cases[] = {
        {"header-only.w2b", BankFile({}), CByteBuffer::LoadResult::kNothingAfterOffset},
        {"short.w2b", std::vector<uint8_t>(100, 0xF7),
         CByteBuffer::LoadResult::kNothingAfterOffset},
        {"no-f7.w2b", BankFile({kTrailing}), CByteBuffer::LoadResult::kLoaded},
    };
    for (const Case& c : cases) {
        testing_support::WriteAll(folder.File(c.name), c.bytes);
        CSysExMessageList list;
        CByteBuffer seed(kChange);
        // Puts one record in the list first, so that a count of 0 afterwards proves the load
        // cleared it, even when it found nothing to read.
        list.ParseMessages(seed, factory, false);
        EXPECT_EQ(list.LoadFromFile(folder.File(c.name), factory, kHeaderSize, false), c.result)
            << c.name;
        EXPECT_EQ(list.Count(), 0) << c.name;
    }
    CSysExMessageList list;
    EXPECT_EQ(list.LoadFromFile(folder.File("missing.w2b"), factory, kHeaderSize, false),
              CByteBuffer::LoadResult::kMissing);
    // A folder exists but cannot be read as a file, which is reported differently from a missing
    // path.
    EXPECT_EQ(list.LoadFromFile(folder.path(), factory, kHeaderSize, false),
              CByteBuffer::LoadResult::kUnreadable);
}

TEST(W2bReader, SecondLoadReplacesTheFirst) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("a.w2b"), BankFile({kVoice0, kChange}));
    testing_support::WriteAll(folder.File("b.w2b"), BankFile({kVoice3}));
    Factory factory;
    CSysExMessageList list;
    list.LoadFromFile(folder.File("a.w2b"), factory, kHeaderSize, false);
    EXPECT_EQ(list.Count(), 2);
    list.LoadFromFile(folder.File("b.w2b"), factory, kHeaderSize, false);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).ToHexText(), kVoice3);
}

TEST(W2bReader, RecordsKeepTheirPlaceAndBytesAsTheListGrows) {
    const Factory factory;
    // Many more records than one chunk holds, and a dropped piece between any two kept ones.
    std::vector<uint8_t> bytes;
    constexpr int32_t kChanges = 10000;
    for (int32_t i = 0; i < kChanges; ++i) {
        // Each round adds ten bytes: a change of eight, then AA F7 as the piece to drop. Counted
        // from the end, the last two address bytes are therefore at 4 and 5.
        Append(bytes, "F0 43 10 5C 20 00 00 F7 AA F7");
        // The index is split into seven-bit halves, so neither byte can be F7 and cut the record
        // short. The last index, 9999, is 78 * 128 + 15 and gives 4E 0F.
        bytes[bytes.size() - 4] = static_cast<uint8_t>(i & 0x7F);
        bytes[bytes.size() - 5] = static_cast<uint8_t>(i >> 7);
    }
    // Runs once with a buffer the caller keeps and once with one moved into the list, which must
    // leave the caller's buffer empty.
    for (const bool moved : {false, true}) {
        CSysExMessageList list;
        const SysExMessageView* first = nullptr;
        {
            CByteBuffer buffer;
            buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
            if (moved) {
                list.ParseMessages(std::move(buffer), factory, false);
                EXPECT_EQ(buffer.length(), 0);
            } else {
                list.ParseMessages(buffer, factory, false);
            }
            ASSERT_EQ(list.Count(), kChanges);
            // Remembers where the first record is, to compare after the list has grown. Callers
            // may hold such pointers, so growth must not move existing records.
            first = &list.At(0);
        }
        // An empty message is appended on top of the parsed records; it has no bytes to classify
        // and so reads as Unknown.
        list.Append(std::make_unique<CSysExMessage>());
        ASSERT_EQ(list.Count(), kChanges + 1);
        EXPECT_EQ(&list.At(0), first);
        EXPECT_EQ(list.At(0).ToHexText(), "F0 43 10 5C 20 00 00 F7");
        EXPECT_EQ(list.At(kChanges - 1).ToHexText(), "F0 43 10 5C 20 4E 0F F7");
        EXPECT_EQ(list.FindByAddress(0x204E0F), &list.At(kChanges - 1));
        EXPECT_EQ(list.At(kChanges).kind(), SysExKind::Unknown);
    }
}

}  // namespace
