#include "sysex/template_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "sysex/hex_text_detail.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace template_text {

namespace {

#if defined(__x86_64__)
// Tests 32 bytes at a time from `i` and returns the position of the first pair of blanks found,
// or, when none is, the position from which the caller goes on byte by byte (at most 32 bytes
// before the end, and one byte back so that a pair across the last block's edge is seen).
[[gnu::target("avx2")]] std::size_t FindDoubleBlankAvx2(const char* s, std::size_t n,
                                                        std::size_t i) {
    const std::size_t from = i;
    const __m256i blanks = _mm256_set1_epi8(' ');
    uint32_t blankBefore = 0;  // bit 0: the byte before the block is a blank
    for (; i + 32 <= n; i += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const auto blankBits =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, blanks)));
        // Bit k: a blank at k whose previous byte is a blank too, so the pair starts at k - 1.
        const uint32_t pairEnds = blankBits & ((blankBits << 1) | blankBefore);
        if (pairEnds != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(pairEnds)) - 1;
        }
        blankBefore = blankBits >> 31;
    }
    return i > from ? i - 1 : i;
}
#endif

// The position of the first two blanks in a row at or after `from`, or npos. Where the processor
// has the vector code of the hex text passes, 32 bytes are tested at a time: this runs over every
// message the device builds.
std::size_t FindDoubleBlank(std::string_view text, std::size_t from) {
    const char* const s = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__x86_64__)
    if (hex_text::detail::VectorPathActive()) {
        i = FindDoubleBlankAvx2(s, n, i);
    }
#endif
    for (; i + 1 < n; ++i) {
        if (s[i] == ' ' && s[i + 1] == ' ') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<std::size_t> FindAll(std::string_view text, std::string_view placeholder) {
    std::vector<std::size_t> found;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, at + placeholder.size())) {
        found.push_back(at);
    }
    return found;
}

void ReplaceAt(std::string& text, std::span<const std::size_t> at, std::size_t length,
               std::string_view replacement) {
    if (at.empty()) {
        return;
    }
    char* const s = text.data();
    if (replacement.size() <= length) {
        // Shrinking: from the front, each stretch between two positions moves left once.
        std::size_t write = at.front();
        for (std::size_t k = 0; k < at.size(); ++k) {
            std::memcpy(s + write, replacement.data(), replacement.size());
            write += replacement.size();
            const std::size_t from = at[k] + length;
            const std::size_t to = k + 1 < at.size() ? at[k + 1] : text.size();
            std::memmove(s + write, s + from, to - from);
            write += to - from;
        }
        text.resize(write);
        return;
    }
    // Growing: from the back, into the text made longer first.
    const std::size_t oldSize = text.size();
    text.resize(oldSize + at.size() * (replacement.size() - length));
    char* const grown = text.data();
    std::size_t write = text.size();
    std::size_t to = oldSize;
    for (std::size_t k = at.size(); k-- > 0;) {
        const std::size_t from = at[k] + length;
        write -= to - from;
        std::memmove(grown + write, grown + from, to - from);
        write -= replacement.size();
        std::memcpy(grown + write, replacement.data(), replacement.size());
        to = at[k];
    }
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement) {
    ReplaceAt(text, FindAll(text, placeholder), placeholder.size(), replacement);
}

void CollapseBlanks(std::string& text) {
    std::size_t run = FindDoubleBlank(text, 0);
    if (run == std::string::npos) {
        return;
    }
    std::size_t write = run + 1;  // keep the run's first blank
    std::size_t read = run + 1;
    while (true) {
        while (read < text.size() && text[read] == ' ') {
            ++read;
        }
        run = FindDoubleBlank(text, read);
        const std::size_t stop = run == std::string::npos ? text.size() : run + 1;
        std::memmove(text.data() + write, text.data() + read, stop - read);
        write += stop - read;
        if (run == std::string::npos) {
            break;
        }
        read = stop;
    }
    text.resize(write);
}

}  // namespace template_text
