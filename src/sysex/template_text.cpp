/*
 * Finds and replaces placeholders and squeezes runs of blanks, editing the string in place.
 * ReplaceAll collects the positions first and hands them to ReplaceAt, which moves each stretch of
 * text once however many placeholders there are. CollapseBlanks compacts in the same way, with a
 * read and a write position.
 */
#include "sysex/template_text.h"

#include <cstring>

#include "sysex/vector_passes.h"

namespace template_text {

std::vector<std::size_t> FindAll(std::string_view text, std::string_view placeholder) {
    std::vector<std::size_t> found;
    // The search resumes behind each match, so positions ascend and never overlap, as ReplaceAt
    // needs; the placeholder must not be empty, or the search would not advance.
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
        // For "a(XX)b" and "7F ", the text goes to 1, then "b" moves from 5 to 4 and the size
        // becomes 5.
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
    // Fetched again because resize may have moved the characters.
    char* const grown = text.data();
    std::size_t write = text.size();
    std::size_t to = oldSize;
    // Going backwards, no stretch is overwritten before it has moved. The text before the first
    // position stays where it is.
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
    const auto findDoubleBlank = vector_passes::Chosen().findDoubleBlank;
    std::size_t run = findDoubleBlank(text, 0);
    if (run == std::string::npos) {
        return;
    }
    std::size_t write = run + 1;  // keep the run's first blank
    // In "a   b  c" the first run starts at 1, so both positions begin at 2; reading skips to "b"
    // at 4 while writing stays at 2.
    std::size_t read = run + 1;
    while (true) {
        while (read < text.size() && text[read] == ' ') {
            ++read;
        }
        run = findDoubleBlank(text, read);
        // The stretch includes the first blank of the next run, so one blank survives from each
        // run, even at either end of the text.
        const std::size_t stop = run == std::string::npos ? text.size() : run + 1;
        // Source and target may overlap, which memmove allows and memcpy does not.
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
