/*
 * Writes a section back as INI text by building it whole in memory and appending it to a file in
 * one write.
 */
#include "devdb/ini_section.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append(value).append(kLineEnd);
}

}  // namespace

std::string CIniSection::ToText() const {
    std::string text(kLineEnd);
    text.append("[").append(ownName).append("]").append(kLineEnd);
    AppendLine(text, "Total=", std::to_string(total));
    AppendLine(text, "Hex=", std::to_string(hex));
    AppendLine(text, "Size=", std::to_string(size));
    AppendLine(text, "Name=", displayName);
    // The key written is the list position, not the entry's own index, so entries with indices 5
    // and 9 come out as 0 and 1. Total is still written unchanged when fewer entries exist.
    for (int32_t position = 0; position < total; ++position) {
        const IniEntry* entry = entries.At(static_cast<std::size_t>(position));
        if (entry == nullptr) {
            break;
        }
        AppendLine(text, std::to_string(position) + "=", entry->text);
    }
    return text;
}

bool CIniSection::WriteToFile(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"),
                                                         &std::fclose);
    if (!file) {
        return false;
    }
    const std::string text = ToText();
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Releasing the pointer first prevents a second close. The close is tested too, since buffered
    // bytes may fail to reach the file only then.
    return std::fclose(file.release()) == 0 && written;
}
