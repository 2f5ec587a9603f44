#include "devdb/ini_document.h"

#include <algorithm>
#include <cstring>

#include "devdb/text_line_reader.h"
#include "devdb/text_scan.h"
#include "platform/resources.h"

namespace {

constexpr std::string_view kResourceType = "INI";
constexpr char kCommentMark = ';';
constexpr char kHeaderOpen = '[';
constexpr char kHeaderClose = ']';
constexpr char kKeySeparator = '=';
constexpr std::string_view kTotalKey = "Total";
constexpr std::string_view kNameKey = "Name";
constexpr std::string_view kHexKey = "Hex";
constexpr std::string_view kSizeKey = "Size";
// "Name" also marks a section whose entries carry two numbers.
constexpr int32_t kNamedSectionSize = 2;

// Every leading "[" and then every trailing "]" removed; nothing else.
std::string SectionNameOf(std::string_view header) {
    header.remove_prefix(std::min(header.find_first_not_of(kHeaderOpen), header.size()));
    const std::size_t lastKept = header.find_last_not_of(kHeaderClose);
    return std::string(header.substr(0, lastKept == std::string_view::npos ? 0 : lastKept + 1));
}

}  // namespace

CIniDocument::~CIniDocument() {
    Clear();
}

void CIniDocument::AddSection(const std::string& name, std::unique_ptr<CIniSection> section) {
    if (!section) {
        return;
    }
    RemoveSection(name);
    sections_.emplace(name, std::move(section));
}

bool CIniDocument::RemoveSection(std::string_view name) {
    const auto found = sections_.find(name);
    if (found == sections_.end()) {
        return false;
    }
    sections_.erase(found);
    return true;
}

CIniSection* CIniDocument::FindSection(std::string_view name) {
    const auto found = sections_.find(name);
    return found == sections_.end() ? nullptr : found->second.get();
}

const CIniSection* CIniDocument::FindSection(std::string_view name) const {
    const auto found = sections_.find(name);
    return found == sections_.end() ? nullptr : found->second.get();
}

void CIniDocument::Clear() {
    const std::lock_guard<std::mutex> guard(lock_);
    sections_.clear();
}

void CIniDocument::LoadFromResource(int id) {
    const platform::Resource* resource = platform::FindResource(kResourceType, id);
    if (resource == nullptr || resource->bytes == nullptr) {
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(resource->bytes), resource->size);
    text = text.substr(0, text.find('\0'));
    CIniSection* current = nullptr;
    const char* const end = text.data() + text.size();
    for (const char* start = text.data(); start < end;) {
        // A line ends at the first CR or LF; memchr finds both far faster than a byte loop.
        const auto* lineFeed = static_cast<const char*>(
            std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
        const char* stop = lineFeed != nullptr ? lineFeed : end;
        if (const auto* carriageReturn = static_cast<const char*>(
                std::memchr(start, '\r', static_cast<std::size_t>(stop - start)))) {
            stop = carriageReturn;
        }
        if (stop != start) {
            ParseLine(current, std::string_view(start, static_cast<std::size_t>(stop - start)));
        }
        // The LF of a CR LF ending would only start an empty line, which counts for nothing.
        start = stop + (stop + 1 < end && stop[0] == '\r' && stop[1] == '\n' ? 2 : 1);
    }
}

bool CIniDocument::LoadFromFile(const std::string& path) {
    TextLineReader reader;
    if (!reader.Open(path)) {
        return false;
    }
    CIniSection* current = nullptr;
    std::string piece;
    while (reader.Next(piece)) {
        // A piece is C text: whatever follows a NUL byte in it is not part of the line.
        ParseLine(current, std::string_view(piece.c_str()));
    }
    return true;
}

void CIniDocument::ParseLine(CIniSection*& current, std::string_view line) {
    line = TrimWhiteSpace(line);
    if (line.empty() || line.front() == kCommentMark) {
        return;
    }
    if (line.front() == kHeaderOpen) {
        const std::string name = SectionNameOf(line);
        AddSection(name, std::make_unique<CIniSection>());
        current = FindSection(name);
        return;
    }
    if (current == nullptr) {
        return;
    }
    const std::size_t separator = line.find(kKeySeparator);
    if (separator == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, separator);
    const std::string_view value = line.substr(separator + 1);
    if (key == kTotalKey) {
        current->total = IntegerOfText(value);
        // Room for the entries that the total admits, within reason for a hostile total.
        current->entries.Reserve(static_cast<std::size_t>(std::clamp(current->total, 0, 4096)));
    } else if (key == kNameKey) {
        current->displayName = value;
        current->size = kNamedSectionSize;
    } else if (key == kHexKey) {
        current->hex = IntegerOfText(value);
    } else if (key == kSizeKey) {
        current->size = IntegerOfText(value);
    } else {
        const int32_t index = IntegerOfText(key);
        if (index < current->total) {
            current->entries.Append({value, index});
        }
    }
}
