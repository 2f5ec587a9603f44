// Database text of any bytes, through the line parser, through the resource loader and through
// the file reader; then the bank lists are built from whatever sections came out. The resource
// loader reads most lines by itself: what it makes must be what the line parser makes of the same
// text split at every CR and LF.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"
#include "devdb/patch_cursor.h"
#include "platform/resources.h"

namespace {

void BuildAndWalk(const CIniDatabase& database) {
    for (const char* name : {"VOICES", "PERFORMANCES"}) {
        CPatchBankList banks;
        banks.Build(database, "", name);
        CPatchCursor cursor;
        cursor.list = &banks;
        cursor.Reset();
        for (int step = 0; step < 130; ++step) {
            (void)cursor.Label(true, true, step % 3);
            cursor.Step();
        }
    }
}

// Every section with its header keys and entries, in map order.
std::string Describe(const CIniDocument& document) {
    std::string out;
    for (const auto& [name, section] : document.sections()) {
        out += "[" + name + "]" + section->ownName + "|" + section->displayName + "|" +
               std::to_string(section->total) + "," + std::to_string(section->size) + "," +
               std::to_string(section->hex);
        for (const IniEntry& entry : section->entries) {
            out += "|" + std::to_string(entry.index) + "=" + std::string(entry.text);
        }
        out += "\n";
    }
    return out;
}

constexpr int kFuzzResourceId = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniDatabase parsed;
    CIniSection* current = nullptr;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            parsed.ParseLine(current, text.substr(start, i - start));
            start = i + 1;
        }
    }
    BuildAndWalk(parsed);

    // A resource is read up to its first NUL, so the lines to compare with are split from that.
    const std::string_view resourceText = text.substr(0, text.find('\0'));
    CIniDatabase split;
    current = nullptr;
    start = 0;
    for (std::size_t i = 0; i <= resourceText.size(); ++i) {
        if (i == resourceText.size() || resourceText[i] == '\n' || resourceText[i] == '\r') {
            split.ParseLine(current, resourceText.substr(start, i - start));
            start = i + 1;
        }
    }
    const platform::Resource table[] = {{"INI", kFuzzResourceId, data, size}};
    platform::InstallResources(table);
    CIniDatabase fromResource;
    fromResource.LoadFromResource(kFuzzResourceId);
    platform::RestoreBuiltInResources();
    if (Describe(fromResource) != Describe(split)) {
        std::abort();
    }

    static const std::string path = "/tmp/tarrow-fuzz-ini-" + std::to_string(getpid()) + ".ini";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        CIniDatabase loaded;
        loaded.LoadFromFile(path);
        BuildAndWalk(loaded);
    }
    return 0;
}
