#pragma once

// Test helpers: feed INI text to a document, and print a document in one line per section.

#include <string>
#include <string_view>

#include "devdb/ini_document.h"

namespace devdb_test {

// Parses `text` split at LF, as one load that starts with no current section.
inline void ParseText(CIniDocument& document, std::string_view text) {
    CIniSection* current = nullptr;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        document.ParseLine(current, text.substr(start, stop - start));
        start = stop + 1;
    }
}

// "[name] T<total> S<size> H<hex>", " N=<display name>" when set, then " <index>='<text>'" per
// entry in list order; one line per section in map order.
inline std::string Describe(const CIniDocument& document) {
    std::string out;
    for (const auto& [name, section] : document.sections()) {
        out += "[" + name + "] T" + std::to_string(section->total) + " S" +
               std::to_string(section->size) + " H" + std::to_string(section->hex);
        if (!section->displayName.empty()) {
            out += " N=" + section->displayName;
        }
        for (const IniEntry& entry : section->entries) {
            out += " " + std::to_string(entry.index) + "='" + std::string(entry.text) + "'";
        }
        out += "\n";
    }
    return out;
}

}  // namespace devdb_test
