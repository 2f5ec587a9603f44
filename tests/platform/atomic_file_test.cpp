/*
 * Exercises a writer that collects new contents apart from the target and puts them in place only
 * on Commit. The usual path is Open, one or more Writes, then Commit or Discard, and a writer can
 * be opened again afterwards. The tests look at the target's bytes and at the folder's entries,
 * since a leftover temporary file would show up as an extra name. They also vary when the target
 * is checked, at Open or at Commit, and whether an existing target may be replaced.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "temp_folder.h"

namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::WriteAll;

TEST(AtomicFileWriter, CommitReplacesTheTargetAndKeepsItsPermissions) {
    TempFolder folder;
    const std::string target = folder.File("out.ans");
    WriteAll(target, {1, 2, 3});
#ifndef _WIN32
    // 0640 differs from both the usual 0644 of a new file and the 0600 of a mkstemp file, so the
    // check below can tell a carried-over mode from a default one.
    chmod(target.c_str(), 0640);
#endif
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    // The length is passed separately, so the data is two raw bytes, 9 and 8, and not a string
    // with its terminator.
    EXPECT_TRUE(writer.Write("\x09\x08", 2));
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{1, 2, 3}));  // untouched until committed
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{9, 8}));
#ifndef _WIN32
    struct stat info {};
    stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
#endif
    // A single entry means that the temporary file has either become the target or been removed.
    EXPECT_EQ(testing_support::EntryNames(folder.path()).size(), 1u);
}

TEST(AtomicFileWriter, DiscardAndDestructionLeaveNoTemporaryFile) {
    TempFolder folder;
    {
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(folder.File("a")));
        writer.Write("x", 1);
        // The first file is dropped by an explicit Discard, after which the same writer opens
        // again; the second is left for the destructor at the end of the block.
        writer.Discard();
        ASSERT_TRUE(writer.Open(folder.File("b")));
        writer.Write("y", 1);
    }
    EXPECT_EQ(testing_support::EntryNames(folder.path()).size(), 0u);
}

TEST(AtomicFileWriter, RefusesWhatIsNotARegularFile) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and /dev/null are POSIX; atomic_file_win32_test has the Windows devices";
#else
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("sub"));
    platform::AtomicFileWriter writer;
    // In turn: an empty path, a folder, the same folder with a trailing slash, a FIFO, a device,
    // and a file whose folder does not exist. Each must already fail at Open, before any data is
    // taken.
    for (const std::string& path : {std::string(), folder.File("sub"), folder.File("sub/"), fifo,
                                    std::string("/dev/null"), folder.File("missing/out.ans")}) {
        EXPECT_FALSE(writer.Open(path)) << path;
    }
    // The path "sub/" could be read as a nameless file inside the folder, so the folder must have
    // stayed empty.
    EXPECT_EQ(testing_support::EntryNames(folder.File("sub")).size(), 0u);
#endif
}

TEST(AtomicFileWriter, WritesThroughASymbolicLink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    TempFolder folder;
    WriteAll(folder.File("real.ans"), {1});
    // The link's text is relative, so it counts from the link's own folder and not from the
    // working folder of the process.
    std::filesystem::create_symlink("real.ans", folder.File("link.ans"));
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(folder.File("link.ans")));
    writer.Write("\x02", 1);
    ASSERT_TRUE(writer.Commit());
    // Renaming over the link's own name would have turned it into a plain file and left real.ans
    // with its old byte.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.ans")));
    EXPECT_EQ(ReadAll(folder.File("real.ans")), (std::vector<uint8_t>{2}));
#endif
}

TEST(AtomicFileWriter, CheckedAtCommitAThingThatIsNoFileIsStillNeverReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs are POSIX; atomic_file_win32_test has the Windows cases";
#else
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("sub"));
    for (const std::string& path : {folder.File("sub"), fifo}) {
        platform::AtomicFileWriter writer;
        // With kAtCommit the same kinds of path that Open refuses by default are accepted here,
        // and the refusal moves to Commit, which must also set error().
        ASSERT_TRUE(writer.Open(path, platform::TargetCheck::kAtCommit)) << path;
        writer.Write("x", 1);
        EXPECT_FALSE(writer.Commit()) << path;
        EXPECT_TRUE(writer.error()) << path;
    }
    // Both things are still there under their names, and no temporary file has been left beside
    // them.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"fifo", "sub"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("sub")));
#endif
}

TEST(AtomicFileWriter, KeepingAnExistingTargetLeavesTheNewFileWaitingForAnotherCommit) {
    TempFolder folder;
    const std::string target = folder.File("out.ans");
    // Both check times must behave alike; the target is reset to {1} in each round because the
    // round before left {2} in it.
    for (const auto check : {platform::TargetCheck::kAtOpen, platform::TargetCheck::kAtCommit}) {
        WriteAll(target, {1});
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target, check));
        writer.Write("\x02", 1);
        // A refused kKeep is not final. The writer reports file_exists but holds on to the written
        // byte, so the second Commit can store it without another Write.
        EXPECT_FALSE(writer.Commit(platform::ExistingTarget::kKeep));
        EXPECT_EQ(writer.error(), std::errc::file_exists);
        EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{1}));
        EXPECT_TRUE(writer.Commit(platform::ExistingTarget::kReplace));
        EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{2}));
        EXPECT_EQ(testing_support::EntryNames(folder.path()).size(), 1u);
    }
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(folder.File("new.ans"), platform::TargetCheck::kAtCommit));
    writer.Write("\x03", 1);
    // Nothing exists under this name yet, so kKeep has nothing to protect and the commit goes
    // through.
    EXPECT_TRUE(writer.Commit(platform::ExistingTarget::kKeep));
    EXPECT_EQ(ReadAll(folder.File("new.ans")), (std::vector<uint8_t>{3}));
    // Discarded while waiting: nothing is left behind.
    ASSERT_TRUE(writer.Open(target, platform::TargetCheck::kAtOpen));
    writer.Write("\x04", 1);
    EXPECT_FALSE(writer.Commit(platform::ExistingTarget::kKeep));
    writer.Discard();
    // Had the refused commit left its waiting file behind after Discard, a third name would appear
    // here.
    EXPECT_EQ(testing_support::EntryNames(folder.path()),
              (std::vector<std::string>{"new.ans", "out.ans"}));
}

// A link from one file system to a file on another (a RAM file system, where there is one): the
// new bytes cannot be linked across, so they are copied beside the file.
TEST(AtomicFileWriter, ReplacesThroughALinkIntoAnotherFileSystem) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and /dev/shm are POSIX";
#else
    TempFolder folder;
    std::string other = "/dev/shm/tarrow-test-XXXXXX";
    // mkdtemp overwrites the XXXXXX in the string itself, so from here on the variable holds the
    // real folder name.
    if (!std::filesystem::is_directory("/dev/shm") || mkdtemp(other.data()) == nullptr) {
        GTEST_SKIP() << "no /dev/shm";
    }
    WriteAll(other + "/real.ans", {1});
    std::filesystem::create_symlink(other + "/real.ans", folder.File("link.ans"));
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(folder.File("link.ans"), platform::TargetCheck::kAtCommit));
    writer.Write("\x05\x06", 2);
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(ReadAll(other + "/real.ans"), (std::vector<uint8_t>{5, 6}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.ans")));
    // The copy made beside the real file must be gone as well, leaving only the file itself.
    EXPECT_EQ(testing_support::EntryNames(other), (std::vector<std::string>{"real.ans"}));
    // This folder lies outside the TempFolder, so it has to be removed by hand.
    std::filesystem::remove_all(other);
#endif
}

// A file the user may write in a folder the user may not: rewritten in place, nothing added to
// the folder. (Root may write any folder, so the case exists only for other users.)
TEST(AtomicFileWriter, AWritableFileInAClosedFolderIsRewrittenInPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permissions";
#else
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    TempFolder folder;
    const std::string closed = folder.File("closed");
    std::filesystem::create_directory(closed);
    WriteAll(closed + "/out.ans", {1, 2, 3});
    // Mode 0555 forbids creating, renaming or deleting entries in the folder, while out.ans keeps
    // its own write permission. A replacement by rename is therefore impossible, and only its
    // contents can change.
    chmod(closed.c_str(), 0555);
    for (const auto check : {platform::TargetCheck::kAtOpen, platform::TargetCheck::kAtCommit}) {
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(closed + "/out.ans", check));
        // Two separate writes show that everything collected so far reaches the file at Commit,
        // and not just the last piece.
        writer.Write("\x07", 1);
        writer.Write("\x08", 1);
        EXPECT_FALSE(writer.Commit(platform::ExistingTarget::kKeep));
        // Even without a temporary file beside it, the target must stay unchanged until a commit
        // is allowed to replace it.
        EXPECT_EQ(ReadAll(closed + "/out.ans"), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_TRUE(writer.Commit(platform::ExistingTarget::kReplace));
        EXPECT_EQ(ReadAll(closed + "/out.ans"), (std::vector<uint8_t>{7, 8}));
        // Puts the three old bytes back so that the second round starts from the same contents.
        WriteAll(closed + "/out.ans", {1, 2, 3});
    }
    platform::AtomicFileWriter writer;
    // A new file needs a new entry in the folder, so rewriting in place is no way out and Open
    // itself has to fail.
    EXPECT_FALSE(writer.Open(closed + "/new.ans"));
    EXPECT_EQ(writer.error(), std::errc::permission_denied);
    EXPECT_EQ(testing_support::EntryNames(closed), (std::vector<std::string>{"out.ans"}));
    // Write permission is needed again before the folder's contents can be deleted.
    chmod(closed.c_str(), 0755);
#endif
}

// A file-size limit, for real, in a child process: the write fails, the commit fails, the old
// target stays and the temporary file is gone.
TEST(AtomicFileWriter, AFileSizeLimitFailsTheCommitAndKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP()
        << "file-size limits and fork are POSIX; atomic_file_win32_test fails a replace instead";
#else
    TempFolder folder;
    const std::string target = folder.File("out.ans");
    WriteAll(target, {7, 7, 7});
    // The limit applies to a whole process and a lowered hard limit cannot be raised again without
    // privilege, so it is set in a child and the test process keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::AtomicFileWriter writer;
        // 10000 bytes exceed the 4096 allowed, so the system may store the first 4096 and must
        // refuse the rest.
        const std::vector<char> block(10000, 'x');
        const bool opened = writer.Open(target);
        const bool wrote = writer.Write(block.data(), block.size());
        const bool committed = writer.Commit();
        // _exit skips destructors and the test framework's own shutdown. The writer's destructor
        // therefore never runs in the child, and the temporary file must already have been removed
        // by the failed write or commit.
        _exit(opened && !wrote && !committed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Writing past the limit raises SIGXFSZ, which by default kills the process. Only a normal
    // exit proves that the writer saw an error and not a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(testing_support::EntryNames(folder.path()).size(), 1u);
#endif
}

}  // namespace
