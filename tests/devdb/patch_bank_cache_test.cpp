/*
 * Checks that a bank's names survive a round trip through its cache file, and that a load or save
 * that fails leaves the old names or file as they were. A definition text gives the bank its
 * number and list name; the number gives the file name and the list name selects the section
 * inside, so bank 36/2 ties UserBank to the 2402.ini that the tests write by hand. Loads that
 * could block or use up memory run in a child process with a time limit, so that a failure ends
 * the child and not the test run.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <functional>

#include "child_process.h"
#include "devdb/ini_database.h"
#include "devdb/ini_section.h"
#include "devdb/patch_bank.h"
#include "ini_text.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Bank 36/2 "USER" with three programs: "One", an empty name (" ") and a name full of "%".
CPatchBank UserBank() {
    CIniDatabase document;
    devdb_test::ParseText(document, "[USER]\nTotal=3\n0=One\n1=\n2=100% %d %s %n");
    CPatchBank bank;
    bank.ParseDefinition("36,02,USER", 2, 0);
    bank.FillFromDocument(document);
    return bank;
}

// The exact bytes SaveCache writes for UserBank: a blank line first, CR LF endings, and Hex, Size
// and Name lines although the source text had none. The percent signs must come through unchanged,
// which a name used as a printf format would not.
constexpr std::string_view kUserCache =
    "\r\n[USER]\r\nTotal=3\r\nHex=0\r\nSize=1\r\nName=\r\n0=One\r\n1= \r\n2=100% %d %s %n\r\n";

// The name joins msb and lsb as two hex digits each: 36 is 24 and 2 is 02, so 36/2 gives 2402.
// With size 1 the msb is 0, so "5" gives 0005. Before a definition is read the bank number is -1,
// whose 32 bits print as FFFFFFFF. An empty folder gives an empty path.
TEST(PatchBankCacheTest, CachePathIsTheBankNumberInHex) {
    const std::string s(1, platform::kPathSeparator);
    CPatchBank bank;
    EXPECT_EQ(bank.CachePath("/data"), "/data" + s + "FFFFFFFF.ini");
    bank.ParseDefinition("36,02,USER", 2, 0);
    EXPECT_EQ(bank.CachePath("/data"), "/data" + s + "2402.ini");
    bank.ParseDefinition("127,127,X", 2, 0);
    EXPECT_EQ(bank.CachePath("/a b"), "/a b" + s + "7F7F.ini");
    CPatchBank low;
    low.ParseDefinition("5,X", 1, 0);
    EXPECT_EQ(low.CachePath("d"), "d" + s + "0005.ini");
    EXPECT_EQ(low.CachePath(""), "");
}

TEST(PatchBankCacheTest, ToSectionCopiesNameCountAndNames) {
    CIniSection section;
    // This entry must be gone afterwards; left in, it would make the size 4 and not 3.
    section.entries.Append({"stale", 9});
    UserBank().ToSection(section);
    EXPECT_EQ(section.ownName, "USER");
    EXPECT_EQ(section.total, 3);
    ASSERT_EQ(section.entries.size(), 3u);
    EXPECT_EQ(section.entries.At(1)->text, " ");
    EXPECT_EQ(section.entries.At(2)->index, 2);
}

TEST(PatchBankCacheTest, SavesExactlyOneSectionAndReadsItBack) {
    testing_support::TempFolder folder;
    const CPatchBank bank = UserBank();
    ASSERT_TRUE(bank.SaveCache(folder.path()));
    // The second save meets the file of the first: it must replace the section and not append
    // another, and the single directory entry shows that no temporary file stays behind.
    ASSERT_TRUE(bank.SaveCache(folder.path()));
    EXPECT_EQ(testing_support::ReadAll(folder.File("2402.ini")), Bytes(kUserCache));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    CPatchBank loaded;
    // The definition has to come before the load, since it supplies both the file name and the
    // section name.
    loaded.ParseDefinition("36,02,USER", 2, 0);
    ASSERT_TRUE(loaded.LoadCache(folder.path()));
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded.GetName(0), "One");
    EXPECT_EQ(loaded.GetName(1), " ");
    EXPECT_EQ(loaded.GetName(2), "100% %d %s %n");
}

TEST(PatchBankCacheTest, AnInvalidBankUsesFFFFFFFF) {
    testing_support::TempFolder folder;
    CPatchBank bank;
    // Without a comma the whole text is the list name and the bank number stays -1. No section
    // fills this bank, so it keeps 128 programs, and the file carries that count.
    bank.ParseDefinition("Loose", 2, 0);
    bank.SetName(0, "first");
    ASSERT_TRUE(bank.SaveCache(folder.path()));
    CPatchBank loaded;
    loaded.ParseDefinition("Loose", 2, 0);
    ASSERT_TRUE(loaded.LoadCache(folder.path()));
    EXPECT_TRUE(std::filesystem::exists(folder.File("FFFFFFFF.ini")));
    EXPECT_EQ(loaded.GetName(0), "first");
    EXPECT_EQ(loaded.GetName(1), " ");  // a name never set is saved empty and read back as " "
    EXPECT_EQ(loaded.count(), 128);
}

struct LoadCase {
    const char* what;
    std::string file;
    int32_t count;
    std::vector<std::pair<int32_t, std::string>> names;
};

TEST(PatchBankCacheTest, LoadsNamesFromCacheFiles) {
    std::string hundred = "[USER]\r\nTotal=128\r\n";
    for (int program = 0; program < 100; ++program) {
        hundred += std::to_string(program) + "=n" + std::to_string(program) + "\r\n";
    }
    const LoadCase cases[] = {
        {"a short section fills the rest with ---",
         hundred,
         128,
         {{0, "n0"}, {99, "n99"}, {100, "---"}, {127, "---"}}},
        {"CR CR LF reads as CR LF",
         "\r\r\n[USER]\r\r\nTotal=2\r\r\n0=a\r\r\n1=b \r\r\n",
         2,
         {{0, "a"}, {1, "b"}}},
        {"another section name gives ---",
         "[OTHER]\r\nTotal=1\r\n0=x\r\n",
         128,
         {{0, "---"}, {127, "---"}}},
    };
    testing_support::TempFolder folder;
    for (const LoadCase& c : cases) {
        testing_support::WriteText(folder.File("2402.ini"), c.file);
        // Each case starts with three names, so a pass shows that loading replaces the old count
        // and names. LoadCache gives true even for a file without this bank's section; the bank
        // then has 128 programs named "---".
        CPatchBank bank = UserBank();
        ASSERT_TRUE(bank.LoadCache(folder.path())) << c.what;
        EXPECT_EQ(bank.count(), c.count) << c.what;
        for (const auto& [program, name] : c.names) {
            EXPECT_EQ(bank.GetName(program), name) << c.what << ", program " << program;
        }
    }
}

TEST(PatchBankCacheTest, WithoutACacheFileTheNamesStay) {
    testing_support::TempFolder folder;
    CPatchBank bank = UserBank();
    // Unlike a file that lacks the section, a file that cannot be found gives false and changes
    // nothing.
    EXPECT_FALSE(bank.LoadCache(folder.path()));
    EXPECT_FALSE(bank.LoadCache(""));
    EXPECT_EQ(bank.count(), 3);
    EXPECT_EQ(bank.GetName(0), "One");
}

// A cache text of exactly `size` bytes that names program 0 of USER "Big". The padding before
// the section is one long comment line, whose pieces count for nothing before the first header.
std::string CacheOfSize(std::size_t size) {
    const std::string section = "[USER]\r\nTotal=1\r\n0=Big\r\n";
    // One ";", the padding, one LF and the 24 bytes of the section add up to 1 + (size - 26) + 1 +
    // 24 = size. Below 26 the unsigned subtraction would wrap.
    return ";" + std::string(size - section.size() - 2, 'c') + "\n" + section;
}

struct HostileCase {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool loads;
};

// Whatever stands at the cache path, loading finishes at once; only a regular file of at most
// kMaxFileSize bytes is read, and anything else leaves the names as a missing cache does.
TEST(PatchBankCacheTest, OnlyARegularFileOfBoundedSizeIsReadAsACache) {
    const HostileCase cases[] = {
#ifndef _WIN32
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         false},
        {"a link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         false},
#endif
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         false},
        {"a file one byte too large",
         [](const std::string& path) {
             // Both size cases hold a readable USER section, so the single byte between them
             // decides the outcome.
             testing_support::WriteText(path, CacheOfSize(CIniDocument::kMaxFileSize + 1));
         },
         false},
        {"a file of the largest size",
         [](const std::string& path) {
             testing_support::WriteText(path, CacheOfSize(CIniDocument::kMaxFileSize));
         },
         true},
    };
    for (const HostileCase& c : cases) {
        testing_support::TempFolder folder;
        c.make(folder.File("2402.ini"));
        // Opening a FIFO for reading can block until a writer comes, and /dev/zero has no end. In
        // a child limited to five seconds, a load that hangs fails its own case and the loop goes
        // on.
        const auto outcome = testing_support::RunInChild(
            [&] {
                CPatchBank bank = UserBank();
                const bool loaded = bank.LoadCache(folder.path());
                if (loaded != c.loads) {
                    return 1;
                }
                // An untouched bank has three names starting with "One", a loaded one has the
                // single name "Big", so the two cannot be confused. Exit status 1 means a wrong
                // result from LoadCache, 2 means wrong names.
                const bool asBefore = bank.count() == 3 && bank.GetName(0) == "One";
                const bool fromFile = bank.count() == 1 && bank.GetName(0) == "Big";
                return (c.loads ? fromFile : asBefore) ? 0 : 2;
            },
            std::chrono::seconds(5));
        EXPECT_FALSE(outcome.timedOut) << c.what;
        EXPECT_TRUE(outcome.exited) << c.what;
        EXPECT_EQ(outcome.status, 0) << c.what;
    }
}

// 40,000 sections that each declare 4096 entries, 750 KB in all, under a 2 GiB address space:
// the room the totals reserve is bounded for the whole document, not per section.
TEST(PatchBankCacheTest, ACacheOfManyLargeSectionsLoadsWithinTwoGiB) {
#ifdef _WIN32
    GTEST_SKIP() << "address-space limits are POSIX";
#else
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    // 40,000 sections of 4096 declared entries make 163,840,000; at only sixteen bytes each, room
    // for them would take about 2.6 GB and break the limit. USER stands last, so its name lies
    // behind the other sections.
    std::string text;
    for (int section = 0; section < 40000; ++section) {
        text += "[S" + std::to_string(section) + "]\r\nTotal=4096\r\n";
    }
    text += "[USER]\r\nTotal=1\r\n0=Last\r\n";
    ASSERT_GT(text.size(), 700000u);
    // A larger text would be refused for its size and would show nothing about memory.
    ASSERT_LE(text.size(), CIniDocument::kMaxFileSize);
    testing_support::TempFolder folder;
    testing_support::WriteText(folder.File("2402.ini"), text);
    const auto outcome = testing_support::RunInChild(
        [&] {
            constexpr rlim_t kTwoGiB = rlim_t{2} << 30;
            const rlimit limit{kTwoGiB, kTwoGiB};
            // Set inside the child because an ordinary process cannot raise its hard limit again,
            // and the tests that follow must not run under it.
            if (setrlimit(RLIMIT_AS, &limit) != 0) {
                return 1;
            }
            CPatchBank bank = UserBank();
            return bank.LoadCache(folder.path()) && bank.GetName(0) == "Last" ? 0 : 2;
        },
        std::chrono::seconds(20));
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
#endif
}

TEST(PatchBankCacheTest, ASaveThatCannotWriteKeepsTheOldFile) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(UserBank().SaveCache(folder.File("missing")));
    EXPECT_FALSE(UserBank().SaveCache(""));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));

    // The cache path names a folder: it and what it holds stay.
    std::filesystem::create_directory(folder.File("2402.ini"));
    testing_support::WriteText(folder.File("2402.ini/inside"), "old");
    EXPECT_FALSE(UserBank().SaveCache(folder.path()));
    EXPECT_EQ(testing_support::ReadAll(folder.File("2402.ini/inside")), Bytes("old"));
}

TEST(PatchBankCacheTest, ASaveWhoseNewFileCannotBeCreatedKeepsTheOldFile) {
    // A folder so deep that "<folder>/2402.ini" just fits the system's path limit (4095 bytes;
    // Windows' MAX_PATH of 260 characters with its closing NUL) but the longer temporary name
    // beside it does not; this holds even for a superuser.
#ifdef _WIN32
    constexpr std::size_t kPathLimit = 259;
#else
    constexpr std::size_t kPathLimit = 4095;
#endif
    constexpr std::size_t kSegment = 200;
    testing_support::TempFolder folder;
    std::string deep = folder.path();
    // "/2402.ini" takes 9 characters, so under the limit of 4095 the folder path must be 4086
    // long.
    const std::size_t wanted = kPathLimit - std::string_view("/2402.ini").size();
    // Each step adds 201 characters while more than 250 are missing, so the last step adds at most
    // 250 and its name stays within the usual limit of 255. From a temporary path of 86 characters
    // 4000 are missing: 19 steps leave 181, a separator and a name of 180.
    while (wanted - deep.size() > 250) {
        deep += "/" + std::string(kSegment, 'd');
    }
    deep += "/" + std::string(wanted - deep.size() - 1, 'd');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    const std::string old = deep + "/2402.ini";
    testing_support::WriteText(old, "old");
    ASSERT_EQ(testing_support::ReadAll(old), Bytes("old"));

    EXPECT_FALSE(UserBank().SaveCache(deep));
    EXPECT_EQ(testing_support::ReadAll(old), Bytes("old"));
}

// In a folder that takes no new file, a cache that may be written is rewritten in place; one that
// may not be written is kept as it was.
TEST(PatchBankCacheTest, ASaveIntoAReadOnlyFolderRewritesAWritableCacheAndKeepsAReadOnlyOne) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permissions";
#else
    testing_support::TempFolder folder;
    testing_support::WriteText(folder.File("2402.ini"), "old");
    namespace fs = std::filesystem;
    // Without write permission no entry can be created in the folder, while the execute bit still
    // lets existing files be opened by name.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string probe = folder.File("probe");
    testing_support::WriteText(probe, "x");
    // A superuser is not held back by the permission bits, so the probe appears and the results
    // below would mean nothing.
    if (fs::exists(probe)) {
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    EXPECT_TRUE(UserBank().SaveCache(folder.path()));
    EXPECT_NE(testing_support::ReadAll(folder.File("2402.ini")), Bytes("old"));

    testing_support::WriteText(folder.File("2402.ini"), "old");
    fs::permissions(folder.File("2402.ini"), fs::perms::owner_read);
    EXPECT_FALSE(UserBank().SaveCache(folder.path()));
    EXPECT_EQ(testing_support::ReadAll(folder.File("2402.ini")), Bytes("old"));
    EXPECT_EQ(testing_support::EntryNames(folder.path()), (std::vector<std::string>{"2402.ini"}));
    // Removing an entry needs write permission on its folder, so it is given back before the
    // temporary folder goes out of scope.
    fs::permissions(folder.path(), fs::perms::owner_all);
#endif
}

}  // namespace
