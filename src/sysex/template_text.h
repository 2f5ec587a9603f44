#pragma once

// Text edits of the template expansion: placeholder replacement and blank collapsing.

#include <string>
#include <string_view>

namespace template_text {

// `text` with every occurrence of `placeholder` replaced by `replacement`.
std::string ReplaceAll(std::string_view text, std::string_view placeholder,
                       std::string_view replacement);

// Collapses every run of blanks into one blank, in place.
void CollapseBlanks(std::string& text);

}  // namespace template_text
