#include "devdb/ini_document.h"

#include <algorithm>
#include <optional>

#include "devdb/line_scan.h"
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

bool IsDecimalDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Takes the line at the start of `text` when it has the form of nearly every database line,
// "digits=text" with at most kPlainIndexDigits digits and a text that does not end in white space:
// appends its entry to `section` exactly as ParseLine would and returns the length of the line.
// The digits and the text are read once each. Returns none for a line of any other form, which
// is then ParseLine's.
constexpr std::size_t kPlainIndexDigits = 9;  // below the 32-bit range whatever they are
std::optional<std::size_t> TakePlainEntryLine(CIniSection& section, std::string_view text) {
    const std::size_t digitsEnd = std::min(text.size(), kPlainIndexDigits);
    std::size_t at = 0;
    int32_t index = 0;
    for (; at != digitsEnd && IsDecimalDigit(text[at]); ++at) {
        index = index * 10 + (text[at] - '0');
    }
    if (at == 0 || at == text.size() || text[at] != kKeySeparator) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(at + 1);
    const std::string_view value = rest.substr(0, LineLength(rest));
    if (!value.empty() && IsWhiteSpace(value.back())) {
        return std::nullopt;
    }
    if (index < section.total) {
        section.entries.Append({value, index});
    }
    return at + 1 + value.size();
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
    while (!text.empty()) {
        std::optional<std::size_t> length;
        if (current != nullptr) {
            length = TakePlainEntryLine(*current, text);
        }
        if (!length) {
            length = LineLength(text);
            if (*length != 0) {
                ParseLine(current, text.substr(0, *length));
            }
        }
        // The LF of a CR LF ending would only start an empty line, which counts for nothing.
        std::size_t next = *length + 1;
        if (next < text.size() && text[*length] == '\r' && text[next] == '\n') {
            ++next;
        }
        text.remove_prefix(std::min(next, text.size()));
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
    // The integer of the key is read on the way to the "=": an entry line's digits run up to it.
    const DecimalPrefix number = ScanDecimalPrefix(line);
    std::size_t separator = number.length;
    if (separator >= line.size() || line[separator] != kKeySeparator) {
        separator = line.find(kKeySeparator, separator);
        if (separator == std::string_view::npos) {
            return;
        }
    }
    const std::string_view value = line.substr(separator + 1);
    // The header keys start with neither a sign nor a digit.
    if (number.length == 0) {
        const std::string_view key = line.substr(0, separator);
        if (key == kTotalKey) {
            current->total = IntegerOfText(value);
            // Room for the entries that the total admits, within reason for a hostile total.
            current->entries.Reserve(static_cast<std::size_t>(std::clamp(current->total, 0, 4096)));
            return;
        }
        if (key == kNameKey) {
            current->displayName = value;
            current->size = kNamedSectionSize;
            return;
        }
        if (key == kHexKey) {
            current->hex = IntegerOfText(value);
            return;
        }
        if (key == kSizeKey) {
            current->size = IntegerOfText(value);
            return;
        }
    }
    // The line is trimmed, so the key starts with no white space for the integer to skip.
    if (number.value < current->total) {
        current->entries.Append({value, number.value});
    }
}
