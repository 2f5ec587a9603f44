/*
 * Holds the slot through which callers reach the window backend, and does the text work on file
 * names and filters that backends share. ParseFileFilter cuts a filter into pairs, and
 * ChooserFilter and FileDialogFilter each write those pairs out in another syntax, adding an entry
 * for all files at the end. These text functions keep no state.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/service_slot.h"
#include "platform/ui_null.h"

namespace platform {

namespace {

// Initialized at compile time, so Ui() can be called even from another file's static initializers.
constinit ServiceSlot<UiService, NullUi> slot;

}  // namespace

UiService& Ui() {
    return slot.Get();
}

void InstallUi(UiService* service) {
    slot.Install(service);
}

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start < filter.size()) {
        const std::string::size_type bar = filter.find('|', start);
        const std::string::size_type end = bar == std::string::npos ? filter.size() : bar;
        if (end == start) {
            break;  // "||" ends the list
        }
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileFilter> filters;
    // A last description without patterns is dropped: "A|*.a|B" has three parts and gives one
    // pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

std::string ChooserFilter(const std::string& filter) {
    std::string out;
    for (const FileFilter& entry : ParseFileFilter(filter)) {
        std::string description = entry.description;
        const std::string::size_type open = description.rfind('(');
        // "Web (*.htm)" is cut after its last non-blank before the bracket, leaving "Web". A
        // description that is nothing but "(*.htm)" stays whole, since the cut would empty it.
        const std::string::size_type kept = description.find_last_not_of(' ', open - 1);
        if (open != std::string::npos && open > 0 && description.back() == ')' &&
            kept != std::string::npos) {
            description.erase(kept + 1);
        }
        std::string patterns = entry.patterns;
        std::replace(patterns.begin(), patterns.end(), ';', ',');
        if (patterns.find(',') != std::string::npos) {
            patterns = "{" + patterns + "}";
        }
        out += description + "\t" + patterns + "\n";
    }
    return out + "All Files\t*";
}

std::string FileDialogFilter(const std::string& filter) {
    std::string out;
    for (const FileFilter& entry : ParseFileFilter(filter)) {
        out += entry.description;
        out.push_back('\0');
        out += entry.patterns;
        out.push_back('\0');
    }
    out += "All Files (*.*)";
    out.push_back('\0');
    out += "*.*";
    out.push_back('\0');
    return out;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty()) {
        return path;
    }
    // The search for a dot starts after the last slash, so "/a.b/c" with "txt" becomes
    // "/a.b/c.txt".
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', nameStart) != std::string::npos) {
        return path;
    }
    return path + "." + extension;
}

}  // namespace platform
