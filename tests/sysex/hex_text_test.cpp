/*
 * Holds the hex decoder, counter and writer of hex_text to the scalar passes in
 * vector_passes::kPlain, which serve as the reference. PathsAgree is the core: it runs both
 * decoders and both counters over one text and reports where they part. The HexTextPaths tests
 * feed it a canonical text, then that text cut, edited, rewritten or run past the token limit, and
 * random texts. Some tests also compare with PatternBytes, which catches a mistake that both paths
 * share.
 */
#include "sysex/hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "sysex/vector_passes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Decoder = std::size_t (*)(std::string_view, uint8_t*);

// Decodes into a buffer of exactly the room the decoders may use, so the sanitizer sees any
// write past it.
Bytes Decode(Decoder decode, std::string_view text) {
    // Tokens need a separator between them, so n characters hold at most (n + 1) / 2: the three of
    // "7 7" hold two. The resize then cuts the buffer to the number decoded.
    Bytes out(std::min(hex_text::kMaxTokens, (text.size() + 1) / 2));
    out.resize(decode(text, out.data()));
    return out;
}

std::string Shown(std::string_view text) {
    // Keeps failure messages readable: a long text is given by its length, a short one with its
    // unprintable characters escaped.
    if (text.size() > 400) {
        return "(" + std::to_string(text.size()) + " characters)";
    }
    std::string shown;
    for (const char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += c;
        } else {
            char escaped[8];
            // Without the cast a negative char would widen to int and print as FFFFFF80 instead of
            // 80.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<uint8_t>(c));
            shown += escaped;
        }
    }
    return "\"" + shown + "\"";
}

// The vector and scalar decoders give the same bytes, and both counters their number. The text
// is read from a copy of its exact size, so the sanitizer sees any read past its end.
testing::AssertionResult PathsAgree(std::string_view original) {
    const std::vector<char> copy(original.begin(), original.end());
    const std::string_view text(copy.data(), copy.size());
    const Bytes expected = Decode(vector_passes::kPlain.decodeHex, text);
    const Bytes fast = Decode(hex_text::DecodeBytes, text);
    if (fast != expected) {
        // Given both ends, mismatch stops at the shorter result. If one is a prefix of the other,
        // the reported index is the shorter length: 01 02 against 01 02 03 differs from byte 2.
        const auto differs =
            std::mismatch(fast.begin(), fast.end(), expected.begin(), expected.end());
        return testing::AssertionFailure()
               << "decoders differ from byte " << differs.first - fast.begin() << " (counts "
               << fast.size() << " and " << expected.size() << ") for " << Shown(text);
    }
    // The counters must match the decoded length, so they have to stop at kMaxTokens as the
    // decoders do.
    const std::size_t count = hex_text::CountBytes(text);
    const std::size_t scalarCount = vector_passes::kPlain.countHex(text);
    if (count != expected.size() || scalarCount != expected.size()) {
        return testing::AssertionFailure()
               << "counts " << count << " and " << scalarCount << " for " << expected.size()
               << " bytes of " << Shown(text);
    }
    return testing::AssertionSuccess();
}

// 37 is odd, so 256 indexes in a row give 256 different bytes, starting 05, 2A, 4F. A dropped,
// doubled or shifted token therefore shows.
uint8_t PatternByte(std::size_t i) {
    return static_cast<uint8_t>(i * 37 + 5);
}

// `count` tokens "%02X" of PatternByte, single blanks between.
std::string CanonicalText(std::size_t count) {
    // Token k starts at offset 3 * k, and as no blank follows the last token the text has 3 *
    // count - 1 characters: two tokens give "05 2A". The tests below cut and edit by these
    // offsets.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char token[4];
        std::snprintf(token, sizeof token, "%02X", PatternByte(i));
        text += i == 0 ? "" : " ";
        text += token;
    }
    return text;
}

// What CanonicalText(count) must decode to, worked out without a decoder.
Bytes PatternBytes(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = PatternByte(i);
    }
    return bytes;
}

// When Chosen() is kPlain itself, the comparisons would set the scalar passes against themselves,
// so the skip in SetUp keeps the test bodies from running. WritesEveryByteValue below does not use
// this fixture and runs either way.
class HexTextPaths : public testing::Test {
  protected:
    void SetUp() override {
        if (&vector_passes::Chosen() == &vector_passes::kPlain) {
            GTEST_SKIP() << "this CPU runs the scalar passes only";
        }
    }
};

// 120 tokens: three windows and a tail, so edits below reach every lane and part boundary.
const std::string kBase = CanonicalText(120);

TEST_F(HexTextPaths, ReadCanonicalTextOfEveryLength) {
    for (std::size_t tokens : {1, 31, 32, 33, 64, 100, 1832}) {
        EXPECT_EQ(Decode(hex_text::DecodeBytes, CanonicalText(tokens)), PatternBytes(tokens));
    }
    // Cuts the text at every character, so it ends after a token, after a blank or inside a token:
    // length 4 leaves "05 2", whose last token has one digit. The leading blank in the third check
    // shifts every token by one place.
    for (std::size_t length = 0; length <= kBase.size(); ++length) {
        const std::string prefix = kBase.substr(0, length);
        ASSERT_TRUE(PathsAgree(prefix));
        ASSERT_TRUE(PathsAgree(prefix + " \r\n"));
        ASSERT_TRUE(PathsAgree(" " + prefix));
    }
}

TEST_F(HexTextPaths, AgreeWhereverAnIrregularPieceIsInserted) {
    // Inserted inside a token, a piece splits or lengthens it: a blank at offset 1 turns "05" into
    // "0 5". What follows moves out of the three-character rhythm. The NUL needs its length given,
    // as it would otherwise end the string.
    const std::string pieces[] = {
        " ",     "  ",   "\t",   "\r\n", "\n", "\r", "7",       "7 ",   " abc ",
        "0x1F ", "-1 ",  "+7f ", " G7 ", ",",  "\v", {"\0", 1}, "\xFF", " 123456789ABCDEF0123 ",
        "0X",    " - + "};
    for (std::size_t at = 0; at <= kBase.size(); ++at) {
        for (const std::string& piece : pieces) {
            ASSERT_TRUE(PathsAgree(kBase.substr(0, at) + piece + kBase.substr(at)));
        }
    }
}

TEST_F(HexTextPaths, AgreeWhereverACharacterIsReplaced) {
    // Includes the neighbours of the digit ranges, such as / and : around 0 to 9 and @ and G
    // around A to F, which a range check off by one would accept. B0 and C1 are 0 and A with the
    // top bit set.
    const char replacements[] = {' ', '\t', '\n', '\r', '\v', '\f',   '\0',   '0',    '9',
                                 'A', 'F',  'a',  'f',  'G',  'g',    'x',    '-',    '+',
                                 '/', ':',  '@',  '`',  ',',  '\x80', '\xB0', '\xC1', '\xFF'};
    for (std::size_t at = 0; at < kBase.size(); ++at) {
        // Each replacement overwrites the one before it, so the text differs from kBase in one
        // place at most.
        std::string text = kBase;
        for (const char c : replacements) {
            text[at] = c;
            ASSERT_TRUE(PathsAgree(text));
        }
    }
}

TEST_F(HexTextPaths, AgreeOnTextsWrittenOtherwise) {
    std::string lowerCase = kBase;
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    std::string tabs = kBase;
    std::replace(tabs.begin(), tabs.end(), ' ', '\t');
    std::string lines;  // 16 tokens a line, CR LF after each
    for (std::size_t i = 0; i < kBase.size(); i += 48) {
        // 48 characters are 16 tokens with their blanks; taking 47 leaves out the last blank,
        // which CR LF replaces. The final line has the 8 tokens that remain.
        lines += kBase.substr(i, 47) + "\r\n";
    }
    std::string wide;             // every token three digits
    std::string single;           // every token one digit
    std::string doubled = kBase;  // two blanks between tokens
    for (std::size_t i = 0; i < 200; ++i) {
        // The first token, 05, becomes 005 here and 0 in the text of single digits. The remainder
        // by 120 starts again at the first token of kBase.
        wide += "0" + kBase.substr(3 * (i % 120), 2) + " ";
        single += kBase.substr(3 * (i % 120), 1) + " ";
    }
    // The step of 2 passes both the inserted blank and the old one; a step of 1 would find the old
    // one again and never end.
    for (std::size_t at = doubled.find(' '); at != std::string::npos;
         at = doubled.find(' ', at + 2)) {
        doubled.insert(at, " ");
    }
    for (const std::string& text : {lowerCase, tabs, lines, wide, single, doubled,
                                    std::string(300, ' '), std::string(300, '\n')}) {
        EXPECT_TRUE(PathsAgree(text));
    }
    EXPECT_EQ(Decode(hex_text::DecodeBytes, lowerCase), PatternBytes(120));
    EXPECT_EQ(Decode(hex_text::DecodeBytes, lines), PatternBytes(120));
}

TEST_F(HexTextPaths, StopAtTheMostTokens) {
    const std::string full = CanonicalText(hex_text::kMaxTokens + 100);
    for (int extra : {-33, -32, -31, -1, 0, 1, 31, 32, 33, 100}) {
        // A negative extra wraps in the cast, and the unsigned addition wraps back: -33 gives
        // kMaxTokens - 33.
        const std::size_t tokens = hex_text::kMaxTokens + static_cast<std::size_t>(extra);
        const std::string text = full.substr(0, 3 * tokens - 1);
        ASSERT_TRUE(PathsAgree(text)) << extra;
        std::string irregular = text;  // a double blank shortly before the limit or the end
        // Offset 3 * k - 1 is the blank before token k, so this doubles the blank 20 tokens before
        // the limit, or before the end if that comes sooner.
        irregular.insert(3 * (std::min(tokens, hex_text::kMaxTokens) - 20) - 1, " ");
        ASSERT_TRUE(PathsAgree(irregular)) << extra;
    }
    // Short tokens, which the scalar reader takes, across the limit.
    std::string shortTokens = full.substr(0, 3 * (hex_text::kMaxTokens - 10));
    // The text so far holds kMaxTokens - 10 tokens, each with its blank. Ten of these 40 fill the
    // limit and the other 30 must be left out.
    for (int i = 0; i < 40; ++i) {
        shortTokens += "7 ";
    }
    ASSERT_TRUE(PathsAgree(shortTokens));
    EXPECT_EQ(Decode(hex_text::DecodeBytes, full), PatternBytes(hex_text::kMaxTokens));
}

TEST_F(HexTextPaths, AgreeOnRandomTexts) {
    std::mt19937 random(20240611);
    const std::string odd[] = {"1", "123", "0x7F", "-01", "+", "G", "ab", "\xFF", "F0,43", "0X1g"};
    const std::string separators[] = {"  ", "\t", "\r\n", "\n", " \t "};
    const char alphabet[] = "0123456789ABCDEFabcdefGx+- \t\r\n\v";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t tokens = random() % 400;
        // With 1 every token and separator is irregular; with 50 about one in fifty is, which
        // leaves long regular runs between them.
        const unsigned irregular = 1 + random() % 50;  // one piece in this many is irregular
        for (std::size_t i = 0; i < tokens; ++i) {
            if (random() % irregular == 0) {
                text += odd[random() % std::size(odd)];
            } else {
                char token[4];
                std::snprintf(token, sizeof token, random() % 8 == 0 ? "%02x" : "%02X",
                              static_cast<unsigned>(random() % 256));
                text += token;
            }
            text += random() % irregular == 0 ? separators[random() % std::size(separators)] : " ";
        }
        // About a quarter of the texts get a tail of up to 299 characters without token structure.
        if (random() % 4 == 0) {
            for (unsigned i = random() % 300; i > 0; --i) {
                text += alphabet[random() % (sizeof alphabet - 1)];
            }
        }
        // Half of the texts lose their last character, often the closing blank, so that they can
        // end right after a digit.
        if (random() % 2 == 0 && !text.empty()) {
            text.pop_back();
        }
        ASSERT_TRUE(PathsAgree(text));
    }
}

TEST(HexText, WritesEveryByteValue) {
    Bytes bytes(256);
    std::string expected;
    for (int b = 0; b < 256; ++b) {
        bytes[b] = static_cast<uint8_t>(b);
        char text[4];
        std::snprintf(text, sizeof text, "%02X ", b);
        expected += text;
    }
    expected.pop_back();
    std::string out;
    hex_text::AppendBytes(out, bytes.data(), bytes.size());
    EXPECT_EQ(out, expected);
    // The scalar pass writes three characters for each byte, the last blank included, while
    // AppendBytes leaves that one out. A question mark left in the result would show a place that
    // was not written.
    std::string scalar(3 * bytes.size(), '?');
    vector_passes::kPlain.writeHex(bytes.data(), bytes.size(), scalar.data());
    EXPECT_EQ(scalar, expected + " ");
}

TEST_F(HexTextPaths, WritersAgreeForEveryLength) {
    std::mt19937 random(99);
    for (std::size_t count = 0; count <= 300; ++count) {
        Bytes bytes(count);
        for (auto& byte : bytes) {
            byte = static_cast<uint8_t>(random());
        }
        std::string expected(3 * count, '?');
        vector_passes::kPlain.writeHex(bytes.data(), count, expected.data());
        // An empty text has no closing blank, and pop_back on an empty string is undefined.
        if (count > 0) {
            expected.pop_back();
        }
        // AppendBytes must add to what the string already holds, so the text begins with something
        // to keep.
        std::string out = "F0 ";
        hex_text::AppendBytes(out, bytes.data(), count);
        ASSERT_EQ(out, "F0 " + expected) << count;
    }
}

}  // namespace
