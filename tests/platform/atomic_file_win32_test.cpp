// The safe replace on Windows: a replace that the system refuses leaves the old file and no
// temporary one, a new file appears only whole and not hidden, and devices are never written.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "temp_folder.h"

namespace {

using testing_support::EntryNames;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::WriteAll;

TEST(AtomicFileWin32, AReplaceTheSystemRefusesKeepsTheOldFile) {
    TempFolder folder;
    const std::string target = folder.File("out.ans");
    WriteAll(target, {7, 7, 7});
    // Open elsewhere without leave to delete or rename it: the replace cannot happen.
    const HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    const std::vector<char> block(100000, 'x');
    EXPECT_TRUE(writer.Write(block.data(), block.size()));
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(writer.error());
    CloseHandle(held);
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"out.ans"}));
}

TEST(AtomicFileWin32, ANewFileAppearsOnlyWholeAndNotHidden) {
    TempFolder folder;
    const std::string target = folder.File("new.ans");
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    writer.Write("\x01\x02\x03", 3);
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"new.ans"}));
}

// Like permissions elsewhere, a replaced file's attributes carry over to its replacement.
TEST(AtomicFileWin32, AReplacementKeepsTheOldFilesAttributes) {
    TempFolder folder;
    const std::string target = folder.File("out.ans");
    WriteAll(target, {1});
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    writer.Write("\x02", 1);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{2}));
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN,
              DWORD{FILE_ATTRIBUTE_HIDDEN});
}

// A bare name in the working folder and a path from the drive's root, as a user types them.
TEST(AtomicFileWin32, ReplacesFilesNamedRelativeToTheWorkingFolderAndTheDrive) {
    TempFolder folder;
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));
    const std::string fromRoot = folder.path().substr(2) + "\\rooted.ans";  // without "C:"
    for (const std::string& target : {std::string("bare.ans"), fromRoot}) {
        WriteAll(folder.File(target == fromRoot ? "rooted.ans" : target), {1});
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target)) << target;
        writer.Write("\x02", 1);
        EXPECT_TRUE(writer.Commit()) << target << ": " << writer.error().message();
    }
    SetCurrentDirectoryA(saved);
    EXPECT_EQ(ReadAll(folder.File("bare.ans")), (std::vector<uint8_t>{2}));
    EXPECT_EQ(ReadAll(folder.File("rooted.ans")), (std::vector<uint8_t>{2}));
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"bare.ans", "rooted.ans"}));
}

TEST(AtomicFileWin32, DevicesAndFoldersAreNeverReplaced) {
    TempFolder folder;
    CreateDirectoryA(folder.File("sub").c_str(), nullptr);
    platform::AtomicFileWriter writer;
    for (const std::string& path : {std::string("NUL"), folder.File("sub"), folder.File("sub\\"),
                                    folder.File("missing\\out.ans")}) {
        EXPECT_FALSE(writer.Open(path)) << path;
    }
    ASSERT_TRUE(writer.Open(folder.File("sub"), platform::TargetCheck::kAtCommit));
    writer.Write("x", 1);
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"sub"}));
    EXPECT_TRUE(EntryNames(folder.File("sub")).empty());
}

}  // namespace
