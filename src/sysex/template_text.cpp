#include "sysex/template_text.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace template_text {

namespace {

// The position of the first two blanks in a row at or after `from`, or npos. Where the processor
// allows, sixteen bytes are tested at a time: this runs over every message the device builds.
std::size_t FindDoubleBlank(std::string_view text, std::size_t from) {
    const char* const s = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    for (; i + 17 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        const __m128i pairs =
            _mm_and_si128(_mm_cmpeq_epi8(here, blanks), _mm_cmpeq_epi8(next, blanks));
        if (_mm_movemask_epi8(pairs) != 0) {
            break;
        }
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

std::string ReplaceAll(std::string_view text, std::string_view placeholder,
                       std::string_view replacement) {
    std::string result;
    result.reserve(text.size() + replacement.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string_view::npos;
         from = at + placeholder.size()) {
        result.append(text, from, at - from);
        result.append(replacement);
    }
    result.append(text, from, std::string_view::npos);
    return result;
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
