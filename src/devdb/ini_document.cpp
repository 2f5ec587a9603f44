#include "devdb/ini_document.h"

#include <algorithm>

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

// Takes the line from `start` when it has the form of nearly every database line, "key=text" with
// a key of digits (a sign allowed) and a text that does not end in white space: appends its entry
// to `section` exactly as ParseLine would and returns where the line ends. The key and the text
// are read once each, which loads the embedded database in about a fourth less time. Returns none
// for a line of any other form, which is then ParseLine's.
const char* TakePlainEntryLine(CIniSection& section, const char* start, const char* end) {
    // From the line's start to the end of the database.
    const std::string_view text(start, static_cast<std::size_t>(end - start));
    const DecimalPrefix number = ScanDecimalPrefix(text);
    if (number.length == 0 || number.length == text.size() ||
        text[number.length] != kKeySeparator) {
        return nullptr;
    }
    const std::string_view rest = text.substr(number.length + 1);
    const std::string_view value = rest.substr(0, LineLength(rest));
    if (!value.empty() && IsWhiteSpace(value.back())) {
        return nullptr;
    }
    if (number.value < section.total) {
        section.entries.Append({value, number.value});
    }
    return value.data() + value.size();
}

}  // namespace

CIniDocument::~CIniDocument() {
    Clear();
}

void CIniDocument::AddSection(const std::string& name, std::unique_ptr<CIniSection> section) {
    if (!section) {
        return;
    }
    // One lookup: a section already stored under the name is destroyed and replaced in place.
    sections_.insert_or_assign(name, std::move(section));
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
    for (const char* start = text.data(); start != end;) {
        const char* stop = current != nullptr ? TakePlainEntryLine(*current, start, end) : nullptr;
        if (stop == nullptr) {
            const std::string_view rest(start, static_cast<std::size_t>(end - start));
            const std::string_view line = rest.substr(0, LineLength(rest));
            if (!line.empty()) {
                ParseLine(current, line);
            }
            stop = line.data() + line.size();
        }
        if (stop == end) {
            break;
        }
        // The LF of a CR LF ending would only start an empty line, which counts for nothing.
        start = stop + 1;
        if (*stop == '\r' && start != end && *start == '\n') {
            ++start;
        }
    }
}

bool CIniDocument::LoadFromFile(const std::string& path) {
    TextLineReader reader;
    if (!reader.Open(path, kMaxFileSize)) {
        return false;
    }
    CIniSection* current = nullptr;
    while (const std::optional<std::string> piece = reader.Next()) {
        // A piece is C text: whatever follows a NUL byte in it is not part of the line.
        ParseLine(current, std::string_view(piece->c_str()));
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
            // Room for the entries that the total admits, within reason for a hostile total and
            // within the document's allowance for a hostile number of sections.
            const auto wanted = static_cast<std::size_t>(std::clamp(current->total, 0, 4096));
            const std::size_t granted = std::min(wanted, reservableEntries_);
            current->entries.Reserve(granted);
            reservableEntries_ -= granted;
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
