/*
 * Tests the byte buffer with its three sources: raw bytes, hex text and files. For each, input
 * that yields nothing must leave the old contents in place; for bytes and text CountingBuffer also
 * shows that the hook did not run. The expected values fix the hex grammar, the limits on length
 * and file size, and the result codes for files that fail to load.
 */
#include "sysex/byte_buffer.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <random>
#include <vector>

#include "temp_folder.h"

namespace {

// A new buffer has a null data pointer and length 0; null plus 0 is valid and gives an empty
// vector.
std::vector<uint8_t> Bytes(const CByteBuffer& buffer) {
    return {buffer.data(), buffer.data() + buffer.length()};
}

// Counts hook calls, to see when the contents were replaced.
class CountingBuffer : public CByteBuffer {
  public:
    void OnDataChanged() override { ++changes; }
    int changes = 0;
};

TEST(ByteBuffer, NewBufferIsEmpty) {
    CByteBuffer buffer;
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_EQ(buffer.ToHexText(), "");
}

TEST(ByteBuffer, SetDataWithoutBytesKeepsContentsAndRunsNoHook) {
    CountingBuffer buffer;
    const uint8_t bytes[] = {0xF0, 0x43};
    buffer.SetData(bytes, 2);
    EXPECT_EQ(buffer.changes, 1);
    // A zero count, a negative count and a null pointer are each refused, so the hook count stays
    // at the 1 from the first call.
    buffer.SetData(bytes, 0);
    buffer.SetData(bytes, -5);
    buffer.SetData(nullptr, 2);
    EXPECT_EQ(buffer.changes, 1);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0xF0, 0x43}));
}

struct HexCase {
    const char* text;
    std::vector<uint8_t> bytes;
};

class FromHexText : public testing::TestWithParam<HexCase> {};

TEST_P(FromHexText, ReadsTokens) {
    CByteBuffer buffer(GetParam().text);
    EXPECT_EQ(Bytes(buffer), GetParam().bytes);
}

// A token ends at a blank, tab, CR or LF and gives one byte: the low eight bits of the hex number
// at its start, or 0 when it starts with none. So 1FF gives FF, -1 wraps to FF, the 19-digit
// number keeps its last two digits, 23, and F0,43 stops at the comma and gives F0 alone.
INSTANTIATE_TEST_SUITE_P(
    Tokens, FromHexText,
    testing::Values(HexCase{" F0\t43\r\n10 ", {0xF0, 0x43, 0x10}}, HexCase{"1FF", {0xFF}},
                    HexCase{"G7", {0x00}}, HexCase{"F0,43", {0xF0}}, HexCase{"-1", {0xFF}},
                    HexCase{"+7f", {0x7F}}, HexCase{"0x1A 0X2b", {0x1A, 0x2B}},
                    HexCase{"0x 0xG -", {0x00, 0x00, 0x00}}, HexCase{"123456789ABCDEF0123", {0x23}},
                    HexCase{"", {}}, HexCase{" \t\r\n ", {}},
                    // VT and FF are no separators, and a number may not start with them.
                    HexCase{"F0\v43 \f7", {0xF0, 0x00}}));

TEST(ByteBuffer, FromHexTextWithoutTokensLeavesContents) {
    CountingBuffer buffer;
    buffer.FromHexText("01 02");
    // Only separators, so there is no token and the hook must not run a second time.
    buffer.FromHexText("  \n");
    EXPECT_EQ(buffer.changes, 1);
    EXPECT_EQ(buffer.ToHexText(), "01 02");
}

TEST(ByteBuffer, FromHexTextKeepsAtMost65535Bytes) {
    std::string text;
    for (int i = 0; i < 70000; ++i) {
        text += "AB ";
    }
    CByteBuffer buffer(text);
    // The 4465 tokens past the limit are dropped; the text as a whole is not refused.
    EXPECT_EQ(buffer.length(), 65535);
    EXPECT_EQ(buffer.data()[65534], 0xAB);
}

TEST(ByteBuffer, ToHexTextHasNoTrailingBlank) {
    CByteBuffer single("05");
    EXPECT_EQ(single.ToHexText(), "05");
    CByteBuffer three("f0 43 10");
    EXPECT_EQ(three.ToHexText(), "F0 43 10");
}

TEST(ByteBuffer, HexTextRoundTripsRandomBuffers) {
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 1 to 3000. Zero is left out, since SetData ignores an empty input.
        std::vector<uint8_t> bytes(1 + random() % 3000);
        for (auto& byte : bytes) {
            byte = static_cast<uint8_t>(random());
        }
        CByteBuffer original;
        original.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
        CByteBuffer copy(original.ToHexText());
        ASSERT_EQ(Bytes(copy), bytes);
    }
}

TEST(ByteBuffer, LoadFileReadsFromOffset) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("f.bin"), {1, 2, 3, 4, 5});
    CountingBuffer buffer;
    // Offset 2 skips the bytes 1 and 2.
    EXPECT_EQ(buffer.LoadFile(folder.File("f.bin"), 2), CByteBuffer::LoadResult::kLoaded);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{3, 4, 5}));
    EXPECT_EQ(buffer.changes, 1);
}

TEST(ByteBuffer, LoadFileThatCannotBeReadLeavesBufferAsItWas) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder.File("short.bin"), {1, 2, 3});
#ifndef _WIN32
    // Opening a FIFO that has no writer normally blocks, and /dev/zero below never ends, so
    // LoadFile has to turn both down without waiting or reading to an end.
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif

    struct Case {
        std::string path;
        CByteBuffer::LoadResult result;
    };
    // They are loaded from offset 3, which is the exact size of short.bin: the file exists and can
    // be read, but no byte follows the offset.
    const Case cases[] = {
        {folder.File("short.bin"), CByteBuffer::LoadResult::kNothingAfterOffset},
        {folder.File("missing.bin"), CByteBuffer::LoadResult::kMissing},
        {"", CByteBuffer::LoadResult::kMissing},
        {folder.path(), CByteBuffer::LoadResult::kUnreadable},
#ifdef _WIN32
        {"NUL", CByteBuffer::LoadResult::kUnreadable},
        {"CONIN$", CByteBuffer::LoadResult::kUnreadable},
#else
        {fifo, CByteBuffer::LoadResult::kUnreadable},
        {"/dev/zero", CByteBuffer::LoadResult::kUnreadable},
#endif
    };
    for (const Case& c : cases) {
        CByteBuffer buffer("AA BB");
        EXPECT_EQ(buffer.LoadFile(c.path, 3), c.result) << c.path;
        EXPECT_EQ(buffer.ToHexText(), "AA BB") << c.path;
    }
}

TEST(ByteBuffer, LoadFileRefusesFilesOverTheLimit) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("big.bin");
    testing_support::WriteAll(path, {1});
    // Grows the file to one byte over the limit without building that much data in memory. The
    // file must exist first, which is why one byte is written above.
    std::filesystem::resize_file(path, CByteBuffer::kMaxFileSize + 1);
    CByteBuffer buffer;
    EXPECT_EQ(buffer.LoadFile(path, 0), CByteBuffer::LoadResult::kUnreadable);
    EXPECT_EQ(buffer.length(), 0);
}

TEST(ByteBuffer, LoadFileWithoutReadPermissionIsUnreadable) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX file permissions";
#else
    // Permission bits do not stop root, so the load would succeed and the test would fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    testing_support::TempFolder folder;
    const std::string path = folder.File("locked.bin");
    testing_support::WriteAll(path, {1, 2});
    // TempFolder can still delete the file, as that takes rights to the folder and not to the
    // file.
    chmod(path.c_str(), 0);
    CByteBuffer buffer;
    EXPECT_EQ(buffer.LoadFile(path, 0), CByteBuffer::LoadResult::kUnreadable);
#endif
}

}  // namespace
