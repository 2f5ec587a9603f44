// The vector forms of the passes, in AVX2 code.
#include "sysex/vector_passes.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "sysex/hex_text.h"

namespace vector_passes {

namespace {

using hex_text::IsSeparator;
using hex_text::kMaxTokens;

// A window is 32 tokens of canonical text, "HH " each: 96 characters, or 32 bytes. Each 128-bit
// lane of a register works on 16 tokens, its 48 characters held in three 16-character parts.
constexpr std::size_t kWindowTokens = 32;
constexpr std::size_t kWindowChars = 3 * kWindowTokens;
constexpr int kLaneBytes = 16;
constexpr int kLaneChars = 3 * kLaneBytes;
// A window that keeps this many canonical tokens or more is a good one; after a poor one the
// scalar reader takes the next tokens, first kFirstScalarRun, twice as many each further time up
// to kLastScalarRun.
constexpr std::size_t kGoodWindow = 8;
constexpr std::size_t kFirstScalarRun = 8;
constexpr std::size_t kLastScalarRun = 256;
// Characters the token counter classifies in one step, one bit each.
constexpr std::size_t kCountChars = 64;

using Control = std::array<int8_t, 32>;
constexpr int8_t kClear = -128;  // a shuffle control byte that writes zero

constexpr Control Repeat(const std::array<int8_t, kLaneBytes>& lane) {
    Control control{};
    for (int j = 0; j < 32; ++j) {
        control[j] = lane[j % kLaneBytes];
    }
    return control;
}

// Gathers into each lane the characters at lane positions `at(0)`..`at(15)` that lie in part
// `part`; the others become zero.
template <typename Position>
constexpr Control Gather(int part, Position at) {
    std::array<int8_t, kLaneBytes> lane{};
    for (int j = 0; j < kLaneBytes; ++j) {
        const int position = at(j);
        lane[j] =
            position / kLaneBytes == part ? static_cast<int8_t>(position % kLaneBytes) : kClear;
    }
    return Repeat(lane);
}

// Where a lane's tokens keep their digits (tokens 0-7, then 8-15) and their separators.
constexpr int FirstDigits(int j) {
    return 3 * (j / 2) + j % 2;
}
constexpr int LastDigits(int j) {
    return 24 + 3 * (j / 2) + j % 2;
}
constexpr int Separators(int j) {
    return 3 * j + 2;
}

alignas(32) constexpr Control kFirstDigits0 = Gather(0, FirstDigits);
alignas(32) constexpr Control kFirstDigits1 = Gather(1, FirstDigits);
alignas(32) constexpr Control kLastDigits1 = Gather(1, LastDigits);
alignas(32) constexpr Control kLastDigits2 = Gather(2, LastDigits);
alignas(32) constexpr Control kSeparators0 = Gather(0, Separators);
alignas(32) constexpr Control kSeparators1 = Gather(1, Separators);
alignas(32) constexpr Control kSeparators2 = Gather(2, Separators);

// A character is a hex digit unless a bit is set in both the entry for its high nibble and the
// one for its low nibble: bit 0 for a high nibble other than 3, 4 or 6, bit 1 for 3A-3F, bit 2
// for 40, 47-4F, 60 and 67-6F.
alignas(32) constexpr Control kHighNibbleFaults = Repeat({1, 1, 1, 2, 4, 1, 4, 1, 1, 1, 1, 1, 1, 1,
                                                          1, 1});
alignas(32) constexpr Control kLowNibbleFaults = Repeat({5, 1, 1, 1, 1, 1, 1, 5, 5, 5, 7, 7, 7, 7,
                                                         7, 7});
// Added to the low nibble of a letter digit to give its value.
alignas(32) constexpr Control kLetterOffsets = Repeat({0, 0, 0, 0, 9, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0,
                                                       0});
// The separator whose low nibble is the index; kClear matches no character where there is none.
alignas(32) constexpr Control kSeparatorOfNibble = Repeat({' ', kClear, kClear, kClear, kClear,
                                                           kClear, kClear, kClear, kClear, '\t',
                                                           '\n', kClear, kClear, '\r', kClear,
                                                           kClear});
// Multipliers that join a high and a low digit into one byte.
alignas(32) constexpr Control kDigitWeights = Repeat({16, 1, 16, 1, 16, 1, 16, 1, 16, 1, 16, 1, 16,
                                                      1, 16, 1});
alignas(32) constexpr Control kUpperDigits = Repeat({'0', '1', '2', '3', '4', '5', '6', '7', '8',
                                                     '9', 'A', 'B', 'C', 'D', 'E', 'F'});

// The encoder spreads digit pairs (tokens 0-7 in the first register, 8-15 in the second) over
// the three parts of a lane's text and puts blanks between them.
constexpr Control Spread(int part, int source) {
    std::array<int8_t, kLaneBytes> lane{};
    for (int j = 0; j < kLaneBytes; ++j) {
        const int position = part * kLaneBytes + j;
        const int token = position / 3;
        const int digit = position % 3;
        lane[j] = digit != 2 && token / 8 == source ? static_cast<int8_t>(2 * (token % 8) + digit)
                                                    : kClear;
    }
    return Repeat(lane);
}
constexpr Control Blanks(int part) {
    std::array<int8_t, kLaneBytes> lane{};
    for (int j = 0; j < kLaneBytes; ++j) {
        lane[j] = (part * kLaneBytes + j) % 3 == 2 ? ' ' : 0;
    }
    return Repeat(lane);
}

alignas(32) constexpr Control kSpread0From0 = Spread(0, 0);
alignas(32) constexpr Control kSpread1From0 = Spread(1, 0);
alignas(32) constexpr Control kSpread1From1 = Spread(1, 1);
alignas(32) constexpr Control kSpread2From1 = Spread(2, 1);
alignas(32) constexpr Control kBlanks0 = Blanks(0);
alignas(32) constexpr Control kBlanks1 = Blanks(1);
alignas(32) constexpr Control kBlanks2 = Blanks(2);

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load(const Control& control) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(control.data()));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Shuffle(__m256i bytes,
                                                                   const Control& control) {
    return _mm256_shuffle_epi8(bytes, Load(control));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Lookup(const Control& table,
                                                                  __m256i indexes) {
    return _mm256_shuffle_epi8(Load(table), indexes);
}

// Lane 0 gets the 16 characters at `p + 16 * part`, lane 1 those one lane (48 characters) later.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LoadPart(const char* p, int part) {
    const char* const first = p + kLaneBytes * part;
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i_u*>(first + kLaneChars),
                               reinterpret_cast<const __m128i_u*>(first));
}

// Joins the digit pairs of `digits` into byte values, one per 16-bit half, in `values`; returns
// all ones in each half that held two hex digits.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i JoinDigits(__m256i digits,
                                                                      __m256i& values) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(digits, 4), nibble);
    const __m256i low = _mm256_and_si256(digits, nibble);
    const __m256i faults =
        _mm256_and_si256(Lookup(kHighNibbleFaults, high), Lookup(kLowNibbleFaults, low));
    const __m256i value = _mm256_add_epi8(low, Lookup(kLetterOffsets, high));
    values = _mm256_maddubs_epi16(value, Load(kDigitWeights));
    return _mm256_cmpeq_epi16(faults, _mm256_setzero_si256());
}

// All ones for each byte of `chars` that is a separator.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i SeparatorBytes(__m256i chars) {
    return _mm256_cmpeq_epi8(chars, Lookup(kSeparatorOfNibble, chars));
}

// Reads the 96 characters at `p` as 32 tokens into 32 bytes at `out`. Returns a bit for each
// token, set where it was two hex digits followed by a separator; bytes of the others are
// meaningless.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t DecodeWindow(const char* p,
                                                                         uint8_t* out) {
    const __m256i part0 = LoadPart(p, 0);
    const __m256i part1 = LoadPart(p, 1);
    const __m256i part2 = LoadPart(p, 2);
    const __m256i firstDigits =
        _mm256_or_si256(Shuffle(part0, kFirstDigits0), Shuffle(part1, kFirstDigits1));
    const __m256i lastDigits =
        _mm256_or_si256(Shuffle(part1, kLastDigits1), Shuffle(part2, kLastDigits2));
    const __m256i separators =
        _mm256_or_si256(_mm256_or_si256(Shuffle(part0, kSeparators0), Shuffle(part1, kSeparators1)),
                        Shuffle(part2, kSeparators2));
    __m256i firstValues;
    __m256i lastValues;
    const __m256i firstDigitsOk = JoinDigits(firstDigits, firstValues);
    const __m256i lastDigitsOk = JoinDigits(lastDigits, lastValues);
    _mm256_storeu_si256(reinterpret_cast<__m256i_u*>(out),
                        _mm256_packus_epi16(firstValues, lastValues));
    const __m256i tokensOk = _mm256_and_si256(_mm256_packs_epi16(firstDigitsOk, lastDigitsOk),
                                              SeparatorBytes(separators));
    return static_cast<uint32_t>(_mm256_movemask_epi8(tokensOk));
}

constexpr uint32_t kAllTokens = ~uint32_t{0};

// Reads windows at `p` into `out` + `count` while they are wholly canonical and the text and the
// room last. Returns the token bits of the window that was not, or kAllTokens where none was.
// Kept out of line, so that its loop keeps the constants at hand without reloading them for
// every stretch of the caller.
[[gnu::target("avx2"), gnu::noinline]] uint32_t ReadCanonicalWindows(const char*& p,
                                                                     const char* end, uint8_t* out,
                                                                     std::size_t& count) {
    // Each token read so far took at least two characters, so with a window's characters left
    // `out` has the room of its 32 bytes.
    const char* next = p;
    std::size_t read = count;
    uint32_t canonical = kAllTokens;
    for (std::size_t windows = std::min(static_cast<std::size_t>(end - next) / kWindowChars,
                                        (kMaxTokens - read) / kWindowTokens);
         windows > 0; --windows) {
        canonical = DecodeWindow(next, out + read);
        if (canonical != kAllTokens) {
            break;
        }
        next += kWindowChars;
        read += kWindowTokens;
    }
    p = next;
    count = read;
    return canonical;
}

// One bit per character of the 64 at `p`, set for separators.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t SeparatorBits(const char* p) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(p + 32));
    const auto lowBits = static_cast<uint32_t>(_mm256_movemask_epi8(SeparatorBytes(low)));
    const auto highBits = static_cast<uint32_t>(_mm256_movemask_epi8(SeparatorBytes(high)));
    return uint64_t{highBits} << 32 | lowBits;
}

// The tokens starting among 64 characters with separator bits `separators`; `previous` is 1 when
// the character before them is a separator or there is none.
[[gnu::target("avx2,popcnt"), gnu::always_inline]] inline std::size_t TokenStarts(
    uint64_t separators, uint64_t previous) {
    return static_cast<std::size_t>(std::popcount(~separators & (separators << 1 | previous)));
}

// Writes the text of the 32 bytes at `bytes` ("HH " each) to the 96 characters at `out`.
[[gnu::target("avx2"), gnu::always_inline]] inline void EncodeWindow(const uint8_t* bytes,
                                                                     char* out) {
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(bytes));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i high = Lookup(kUpperDigits, _mm256_and_si256(_mm256_srli_epi16(in, 4), nibble));
    const __m256i low = Lookup(kUpperDigits, _mm256_and_si256(in, nibble));
    const __m256i firstPairs = _mm256_unpacklo_epi8(high, low);
    const __m256i lastPairs = _mm256_unpackhi_epi8(high, low);
    const __m256i text0 = _mm256_or_si256(Shuffle(firstPairs, kSpread0From0), Load(kBlanks0));
    const __m256i text1 = _mm256_or_si256(
        _mm256_or_si256(Shuffle(firstPairs, kSpread1From0), Shuffle(lastPairs, kSpread1From1)),
        Load(kBlanks1));
    const __m256i text2 = _mm256_or_si256(Shuffle(lastPairs, kSpread2From1), Load(kBlanks2));
    // Lane 0 holds characters 0-47, lane 1 characters 48-95.
    auto* const target = reinterpret_cast<__m256i_u*>(out);
    _mm256_storeu_si256(target, _mm256_permute2x128_si256(text0, text1, 0x20));
    _mm256_storeu_si256(target + 1, _mm256_permute2x128_si256(text2, text0, 0x30));
    _mm256_storeu_si256(target + 2, _mm256_permute2x128_si256(text1, text2, 0x31));
}

[[gnu::target("avx2")]] std::size_t DecodeHexAvx2(std::string_view text, uint8_t* out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t count = 0;
    std::size_t scalarRun = kFirstScalarRun;
    while (p != end && count < kMaxTokens) {
        const uint32_t canonical = ReadCanonicalWindows(p, end, out, count);
        if (p == end) {
            break;
        }
        const auto left = static_cast<std::size_t>(end - p);
        std::size_t kept = 0;
        if (canonical != kAllTokens) {
            kept = static_cast<std::size_t>(std::countr_one(canonical));
        } else {
            // Near the end of the text or of the room, a copy of the window is read, with blanks
            // after the text, which end its last token as the end does.
            std::array<char, kWindowChars> chars;
            chars.fill(' ');
            std::memcpy(chars.data(), p, std::min(left, kWindowChars));
            std::array<uint8_t, kWindowTokens> bytes;
            kept = std::min(kMaxTokens - count, static_cast<std::size_t>(std::countr_one(
                                                    DecodeWindow(chars.data(), bytes.data()))));
            std::memcpy(out + count, bytes.data(), kept);
        }
        p += std::min(3 * kept, left);
        count += kept;
        if (p == end) {
            break;
        }
        std::size_t scalarTokens = 0;
        if (kept >= kGoodWindow) {
            // What stopped a good window: separators, skipped below, or one other token.
            scalarTokens = IsSeparator(*p) ? 0 : 1;
            scalarRun = kFirstScalarRun;
        } else {
            // Text that is mostly not canonical: the scalar reader goes on for a while, longer
            // each time, so that it runs nearly alone.
            scalarTokens = scalarRun;
            scalarRun = std::min(2 * scalarRun, kLastScalarRun);
        }
        if (scalarTokens > 0) {
            count += ReadTokens(p, end, out + count, std::min(scalarTokens, kMaxTokens - count));
        }
        while (p != end && IsSeparator(*p)) {
            ++p;
        }
    }
    return count;
}

[[gnu::target("avx2,popcnt")]] std::size_t CountHexAvx2(std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    std::size_t count = 0;
    uint64_t previous = 1;  // the start of the text counts as a separator
    for (; left >= kCountChars && count < kMaxTokens; p += kCountChars, left -= kCountChars) {
        const uint64_t separators = SeparatorBits(p);
        count += TokenStarts(separators, previous);
        previous = separators >> 63;
    }
    if (left > 0 && count < kMaxTokens) {
        // The last characters, padded with blanks, which start no token.
        std::array<char, kCountChars> rest;
        rest.fill(' ');
        std::memcpy(rest.data(), p, left);
        count += TokenStarts(SeparatorBits(rest.data()), previous);
    }
    return std::min(count, kMaxTokens);
}

[[gnu::target("avx2")]] void WriteHexAvx2(const uint8_t* bytes, std::size_t count, char* out) {
    if (count < kWindowTokens) {
        kPlain.writeHex(bytes, count, out);
        return;
    }
    std::size_t i = 0;
    for (; i + kWindowTokens <= count; i += kWindowTokens) {
        EncodeWindow(bytes + i, out + 3 * i);
    }
    if (i < count) {
        // The last window overlaps the one before it and writes the same text there again.
        i = count - kWindowTokens;
        EncodeWindow(bytes + i, out + 3 * i);
    }
}

// Bit k: a blank at `p[k]` whose previous character is a blank too, so that a pair starts at
// k - 1; bit 0 of `blankBefore` stands for `p[-1]`. `lastBlank` is the bit for `p[31]`.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t PairEnds(const char* p,
                                                                     uint32_t blankBefore,
                                                                     uint32_t& lastBlank) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(p));
    const auto blankBits = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(' '))));
    lastBlank = blankBits >> 31;
    return blankBits & (blankBits << 1 | blankBefore);
}

// Tests 32 characters at a time; a text too short for more than one block from `from` is left to
// the plain form.
[[gnu::target("avx2")]] std::size_t FindDoubleBlankAvx2(std::string_view text, std::size_t from) {
    constexpr std::size_t kBlock = 32;
    const char* const s = text.data();
    const std::size_t n = text.size();
    if (from >= n || n - from <= kBlock) {
        return kPlain.findDoubleBlank(text, from);
    }
    std::size_t at = from;
    uint32_t blankBefore = 0;  // a pair never starts before `from`
    for (; at + kBlock <= n; at += kBlock) {
        const uint32_t ends = PairEnds(s + at, blankBefore, blankBefore);
        if (ends != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(ends)) - 1;
        }
    }
    if (at < n) {
        // The last block ends with the text and overlaps the one before, in which no pair was.
        at = n - kBlock;
        uint32_t unused;
        const uint32_t ends = PairEnds(s + at, s[at - 1] == ' ' ? 1 : 0, unused);
        if (ends != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(ends)) - 1;
        }
    }
    return std::string_view::npos;
}

// Sums 32 bytes at a time, the rest one by one.
[[gnu::target("avx2")]] uint32_t SumBytesAvx2(const uint8_t* bytes, std::size_t count) {
    __m256i sums = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(bytes + i));
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(block, _mm256_setzero_si256()));
    }
    const __m128i halves =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    uint32_t sum = static_cast<uint32_t>(_mm_cvtsi128_si32(halves)) +
                   static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(halves, halves)));
    return sum + kPlain.sumBytes(bytes + i, count - i);
}

}  // namespace

const PassForms kAvx2 = {DecodeHexAvx2, CountHexAvx2, WriteHexAvx2, FindDoubleBlankAvx2,
                         SumBytesAvx2};

bool AvxSupported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

}  // namespace vector_passes

#endif
