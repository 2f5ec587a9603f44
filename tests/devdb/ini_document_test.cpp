/*
 * Pins the INI grammar and the two loaders built on it by comparing Describe's
 * one-line-per-section text with what is expected. Grammar cases reach ParseLine through
 * ParseText, which splits at LF. LoadFromFile reads pieces of at most 511 bytes and keeps a CR
 * inside a line, while LoadFromResource ends a line at any CR or LF and stops at a NUL. Loading
 * adds to what a document already holds, and a section that comes again replaces the older one
 * whole.
 */
#include "devdb/ini_document.h"

#include <gtest/gtest.h>

#include <string>

#include "devdb/ini_database.h"
#include "ini_text.h"
#include "platform/resources.h"
#include "temp_folder.h"

namespace {

using devdb_test::Describe;
using devdb_test::ParseText;

// One text for each rule. The T0 S1 H0 in many expected strings are the values a section has
// before any header key sets them.
struct ParseCase {
    const char* what;
    const char* text;
    const char* expected;  // Describe() of the document afterwards
};

// An entry is admitted when its index is below the total read so far: after Total=2 the indices 0
// and 1 stay and 2 goes, and an entry ahead of Total is measured against 0. The comparison is
// signed, so -1 passes even Total=0. A key without leading digits is index 0, which is why "Total
// =3", not being the exact header key, becomes entry 0 with text 3. Saturated keys follow the same
// rule: 2147483647 is below no total, -2147483648 is below every other one. Name also sets the
// size to 2, so the later of Name and Size decides.
const ParseCase kParseCases[] = {
    {"blanks around a header are trimmed", " [VOICES] \t", "[VOICES] T0 S1 H0\n"},
    {"blanks inside the brackets stay", "[ VOICES ]", "[ VOICES ] T0 S1 H0\n"},
    {"every leading [ and trailing ] go", "[[A]]", "[A] T0 S1 H0\n"},
    {"text after a closing bracket stays", "[A] x", "[A] x] T0 S1 H0\n"},
    {"a lone [ names the empty section", "[", "[] T0 S1 H0\n"},
    {"a [ that is not first is no header", "x[A]\n[B]", "[B] T0 S1 H0\n"},
    {"entries below the total are admitted", "[A]\nTotal=2\n0=a\n1=b\n2=c",
     "[A] T2 S1 H0 0='a' 1='b'\n"},
    {"entries before the total are dropped", "[A]\n0=a\nTotal=1", "[A] T1 S1 H0\n"},
    {"negative indices pass any total", "[A]\nTotal=0\n-1=x", "[A] T0 S1 H0 -1='x'\n"},
    {"a key that is no number is index 0", "[A]\nTotal=1\nabc=y", "[A] T1 S1 H0 0='y'\n"},
    {"a key is read up to its first non-digit, decimal only",
     "[A]\nTotal=99\n12abc=a\n0012=b\n1A=c\n0x10=d\n=e\n 7=f",
     "[A] T99 S1 H0 12='a' 12='b' 1='c' 0='d' 0='e' 7='f'\n"},
    {"signed keys", "[A]\nTotal=9\n+5=a\n-0=b\n+=c\n-=d\n+-1=e\n- 1=f\n-7=g",
     "[A] T9 S1 H0 5='a' 0='b' 0='c' 0='d' 0='e' 0='f' -7='g'\n"},
    {"keys saturate: the top passes no total, the bottom any",
     "[A]\nTotal=2147483647\n2147483646=a\n2147483647=b\n99999999999=c\n-99999999999=d",
     "[A] T2147483647 S1 H0 2147483646='a' -2147483648='d'\n"},
    {"nine and more digits", "[A]\nTotal=999999999\n000000001=a\n0000000002=b\n999999998=c",
     "[A] T999999999 S1 H0 1='a' 2='b' 999999998='c'\n"},
    {"header keys are compared exactly", "[A]\nTotal=5\nTotal =3\ntotal=4",
     "[A] T5 S1 H0 0='3' 0='4'\n"},
    {"the value runs to the end, = and all", "[A]\nTotal=9\n5=A=B", "[A] T9 S1 H0 5='A=B'\n"},
    {"a value keeps leading, loses trailing blanks", "[A]\nTotal=9\n5= x\n5=x  \t",
     "[A] T9 S1 H0 5=' x' 5='x'\n"},
    {"an empty value is an empty entry", "[A]\nTotal=9\n5=", "[A] T9 S1 H0 5=''\n"},
    {"entries keep file order, duplicates and gaps", "[A]\nTotal=9\n3=c\n1=a\n3=d",
     "[A] T9 S1 H0 3='c' 1='a' 3='d'\n"},
    {"a later Size overrides Name", "[A]\nName=Foo\nSize=1", "[A] T0 S1 H0 N=Foo\n"},
    {"a later Name overrides Size", "[A]\nSize=1\nName=Foo", "[A] T0 S2 H0 N=Foo\n"},
    {"Hex and Size read integers", "[A]\nHex=1\nSize=3", "[A] T0 S3 H1\n"},
    {"integers skip white space and stop at other text", "[A]\nTotal= +12abc\nHex=x",
     "[A] T12 S1 H0\n"},
    {"integers saturate at the 32-bit range", "[A]\nTotal=99999999999\nHex=-99999999999",
     "[A] T2147483647 S1 H-2147483648\n"},
    {"lines without =, comments and lines before any header are ignored",
     "0=early\n[A]\nTotal=3\nno equals\n; 0=c\n   ;1=c\n\n \t \n#x=1", "[A] T3 S1 H0 0='1'\n"},
    {"TAB, VT, FF and CR trim like blanks", "[A]\nTotal=2\n\t\v\f 1=a \t\v\f\r",
     "[A] T2 S1 H0 1='a'\n"},
    {"a repeated section keeps only the later one", "[A]\nTotal=2\n0=a\n[B]\n[A]\nTotal=1\n0=z",
     "[A] T1 S1 H0 0='z'\n[B] T0 S1 H0\n"},
    {"names are ordered byte for byte", "[b]\n[\xC4]\n[B]\n[a b]",
     "[B] T0 S1 H0\n[a b] T0 S1 H0\n[b] T0 S1 H0\n[\xC4] T0 S1 H0\n"},
};

TEST(IniDocumentTest, ParsesLinesAsTheGrammarSays) {
    for (const ParseCase& c : kParseCases) {
        // A fresh document for each case, since parsing would otherwise add to the sections of the
        // case before.
        CIniDatabase document;
        ParseText(document, c.text);
        EXPECT_EQ(Describe(document), c.expected) << c.what;
    }
}

TEST(IniDocumentTest, FindsSectionsByExactName) {
    CIniDatabase document;
    ParseText(document, "[ VOICES ]\n[Voices]");
    // Neither section matches: one has blanks inside its brackets and the other differs in case.
    EXPECT_EQ(document.FindSection("VOICES"), nullptr);
    ASSERT_NE(document.FindSection(" VOICES "), nullptr);
    EXPECT_EQ(document.FindSection(" VOICES ")->ownName, " VOICES ");
    EXPECT_TRUE(document.RemoveSection("Voices"));
    // The second removal finds nothing and reports that, leaving the other section in place.
    EXPECT_FALSE(document.RemoveSection("Voices"));
    EXPECT_EQ(document.sections().size(), 1u);
    document.Clear();
    EXPECT_TRUE(document.sections().empty());
}

TEST(IniDocumentTest, OnlyTheDatabaseRecordsTheOwnName) {
    CIniDocument plain;
    CIniDatabase database;
    ParseText(plain, "[A]");
    ParseText(database, "[A]");
    // The section is still found by its key in the map. The own name matters when a section is
    // written, since ToText prints it between the brackets.
    EXPECT_EQ(plain.FindSection("A")->ownName, "");
    EXPECT_EQ(database.FindSection("A")->ownName, "A");
}

TEST(IniDocumentTest, LoadFromFileFailsOnlyWhenTheFileCannotBeOpened) {
    testing_support::TempFolder folder;
    CIniDatabase document;
    ParseText(document, "[Kept]");
    EXPECT_FALSE(document.LoadFromFile(""));
    EXPECT_FALSE(document.LoadFromFile(folder.File("missing.ini")));
    // A folder is a case apart from a missing file: on POSIX systems fopen can open one for
    // reading, and only the read fails.
    EXPECT_FALSE(document.LoadFromFile(folder.path()));
    testing_support::WriteText(folder.File("empty.ini"), "");
    // An empty file counts as loaded though it adds nothing. The section parsed at the start
    // outlives this load and the three failed ones.
    EXPECT_TRUE(document.LoadFromFile(folder.File("empty.ini")));
    EXPECT_EQ(Describe(document), "[Kept] T0 S1 H0\n");
}

TEST(IniDocumentTest, LoadFromFileMergesAndReplacesWholeSections) {
    testing_support::TempFolder folder;
    CIniDatabase document;
    ParseText(document, "[A]\nTotal=2\n0=old\n[B]\nTotal=1\n0=kept");
    // A comes back with the new total and entry and nothing of the old ones, B is not in the file
    // and stays, and C gets the default header values.
    testing_support::WriteText(folder.File("f.ini"), "[A]\r\nTotal=1\r\n0=new\r\n[C]\r\n");
    ASSERT_TRUE(document.LoadFromFile(folder.File("f.ini")));
    EXPECT_EQ(Describe(document), "[A] T1 S1 H0 0='new'\n[B] T1 S1 H0 0='kept'\n[C] T0 S1 H0\n");
}

// std::string rather than a C string, because one case has a NUL among its bytes.
struct FileCase {
    const char* what;
    std::string bytes;
    std::string expected;
};

TEST(IniDocumentTest, LoadFromFileReadsTextModeLinesInPieces) {
    const std::string kHeader = "[A]\r\nTotal=9\r\n";
    // With "0=" in front this makes 511 bytes, exactly one piece; the 87 below with "1=" make the
    // other 89 of the 600.
    const std::string xs(509, 'x');
    const std::string ys(87, 'y');
    // In the 512-byte case "0=", 507 x and "1=" fill the first piece, so "1=" ends up in the
    // value, and the z left over has no = and is ignored. The NUL case passes its length of 12, as
    // the string constructor would otherwise stop at the NUL. There the rest of that piece is
    // lost, but the next line is read as usual.
    const FileCase cases[] = {
        {"LF, CR LF and CR CR LF endings", kHeader + "0=a\n1=b\r\n2=c\r\r\n",
         "[A] T9 S1 H0 0='a' 1='b' 2='c'\n"},
        {"a CR inside a line is text", kHeader + "0=a\rb\r\n", "[A] T9 S1 H0 0='a\rb'\n"},
        {"a last line without an ending", kHeader + "0=end", "[A] T9 S1 H0 0='end'\n"},
        {"a 600-byte line is two lines: 511 bytes, then the rest",
         kHeader + "0=" + xs + "1=" + ys + "\r\n", "[A] T9 S1 H0 0='" + xs + "' 1='" + ys + "'\n"},
        {"a 512-byte line loses its last byte to a piece of its own",
         kHeader + "0=" + xs.substr(2) + "1=z\r\n", "[A] T9 S1 H0 0='" + xs.substr(2) + "1='\n"},
        {"text after a NUL in a piece is not part of the line",
         kHeader + std::string("0=a\0b\r\n1=c\r\n", 12), "[A] T9 S1 H0 0='a' 1='c'\n"},
    };
    testing_support::TempFolder folder;
    for (const FileCase& c : cases) {
        testing_support::WriteText(folder.File("f.ini"), c.bytes);
        CIniDatabase document;
        ASSERT_TRUE(document.LoadFromFile(folder.File("f.ini"))) << c.what;
        EXPECT_EQ(Describe(document), c.expected) << c.what;
    }
}

// Installs a scripted resource table for one test.
class ScopedResources {
  public:
    // The span only refers to the caller's array. Tests declare the table before this object, so
    // the built-in resources are back before the array is destroyed.
    explicit ScopedResources(std::span<const platform::Resource> table) {
        platform::InstallResources(table);
    }
    // Runs on an early return from a failed ASSERT too, so a later test does not meet the scripted
    // table.
    ~ScopedResources() { platform::RestoreBuiltInResources(); }
};

// Gives a view of the same memory, so the text must live as long as the table that points to it.
const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

TEST(IniDocumentTest, LoadFromResourceSplitsAtEveryCrAndLf) {
    // CR LF counts as two line ends with an empty line between them, which the parser ignores. The
    // same lone CR in a file would be part of the text.
    constexpr char kText[] = "[A]\rTotal=4\r\n0=a\n\n1=b\r\r2=c=d\n\r3=\r\n";
    // The size leaves out the terminating NUL of the literal, so the text ends where a real
    // resource would.
    const platform::Resource table[] = {{"INI", 7, Bytes(kText), sizeof kText - 1}};
    ScopedResources installed(table);
    CIniDatabase document;
    document.LoadFromResource(7);
    EXPECT_EQ(Describe(document), "[A] T4 S1 H0 0='a' 1='b' 2='c=d' 3=''\n");
}

TEST(IniDocumentTest, LoadFromResourceReadsEntryLinesOfEveryShape) {
    // 31, 32 and 33 lie on both sides of 32. The 40 characters close the text with no line end,
    // where a copy in fixed blocks could run past the resource.
    const std::string x31(31, 'x');
    const std::string y32(32, 'y');
    const std::string z33(33, 'z');
    const std::string w40(40, 'w');
    // Entry lines must come out as the grammar cases demand, however a loader reads them.
    // 0000000002 has ten digits and is still index 2, while 12345678901 saturates at 2147483647,
    // is not below the total and is dropped. In "12 =x" the blank ends the number, so the index is
    // 12.
    const struct {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"trailing white space goes, inner stays",
         "[A]\r\nTotal=9\r\n5=x \r\n6=  \r\n7=\r\n8=a\tb\r\n",
         "[A] T9 S1 H0 5='x' 6='' 7='' 8='a\tb'\n"},
        {"texts around the copy sizes, the last one ending the text",
         "[A]\nTotal=9\n0=" + x31 + "\n1=" + y32 + "\r\n2=" + z33 + "\n3=" + w40,
         "[A] T9 S1 H0 0='" + x31 + "' 1='" + y32 + "' 2='" + z33 + "' 3='" + w40 + "'\n"},
        {"a short text ending in =", "[A]\nTotal=1\n0=", "[A] T1 S1 H0 0=''\n"},
        {"a short text ending in a digit", "[A]\nTotal=1\n0", "[A] T1 S1 H0\n"},
        {"nine and ten digits", "[A]\nTotal=2147483647\n999999999=a\n0000000002=b\n12345678901=c",
         "[A] T2147483647 S1 H0 999999999='a' 2='b'\n"},
        {"indices from the total on are dropped", "[A]\nTotal=2\n1=a\n2=b\n10=c",
         "[A] T2 S1 H0 1='a'\n"},
        {"entry lines before a header count for nothing", "0=x\r\n[A]\r\nTotal=1\r\n0=y",
         "[A] T1 S1 H0 0='y'\n"},
        {"a CR ends a line wherever it stands", "[A]\rTotal=3\r0=a\rb=c\r1=d\n",
         "[A] T3 S1 H0 0='a' 0='c' 1='d'\n"},
        {"digits not followed by =", "[A]\nTotal=20\n12 =x\n13x=y\n14\n",
         "[A] T20 S1 H0 12='x' 13='y'\n"},
        {"leading white space", "[A]\nTotal=9\n  4=a\n\t5=b\n", "[A] T9 S1 H0 4='a' 5='b'\n"},
    };
    for (const auto& c : cases) {
        // The table points into the case's own string, which outlives it; size() keeps the NUL
        // behind the text out of the resource.
        const platform::Resource table[] = {{"INI", 7, Bytes(c.text.c_str()), c.text.size()}};
        ScopedResources installed(table);
        CIniDatabase document;
        document.LoadFromResource(7);
        EXPECT_EQ(Describe(document), c.expected) << c.what;
    }
}

TEST(IniDocumentTest, LoadFromResourceStopsAtTheFirstNul) {
    // The size passed below covers the bytes behind the NUL as well. 1=b would be below the total
    // of 2, so it is missing only because reading stopped.
    constexpr char kText[] = "[A]\r\nTotal=2\r\n0=a\0\r\n1=b\r\n";
    const platform::Resource table[] = {{"INI", 7, Bytes(kText), sizeof kText - 1}};
    ScopedResources installed(table);
    CIniDatabase document;
    document.LoadFromResource(7);
    EXPECT_EQ(Describe(document), "[A] T2 S1 H0 0='a'\n");
}

TEST(IniDocumentTest, LoadFromResourceOfAnotherTypeOrIdAddsNothing) {
    constexpr char kText[] = "[A]";
    const platform::Resource table[] = {{"TXT", 7, Bytes(kText), sizeof kText - 1}};
    ScopedResources installed(table);
    CIniDatabase document;
    ParseText(document, "[Kept]");
    // Id 7 exists but as TXT, so the id alone is not enough; id 8 is not in the table at all.
    // Neither call reports an error, and the document is left as it was.
    document.LoadFromResource(7);
    document.LoadFromResource(8);
    EXPECT_EQ(Describe(document), "[Kept] T0 S1 H0\n");
}

}  // namespace
