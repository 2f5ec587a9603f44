#pragma once

// Text edits of the template expansion, all in place: placeholder replacement and blank
// collapsing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace template_text {

// Where `placeholder` occurs in `text`, searched from left to right, each occurrence starting
// after the end of the one before.
std::vector<std::size_t> FindAll(std::string_view text, std::string_view placeholder);

// Replaces the `length` characters at each of the ascending, non-overlapping positions `at` with
// `replacement`. Every character moves at most once, whatever the number of positions.
void ReplaceAt(std::string& text, std::span<const std::size_t> at, std::size_t length,
               std::string_view replacement);

// Replaces every occurrence of `placeholder` that FindAll finds with `replacement`.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement);

// Collapses every run of blanks into one blank.
void CollapseBlanks(std::string& text);

}  // namespace template_text
