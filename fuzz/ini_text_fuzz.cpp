// Database text of any bytes, through the line parser and through the file reader; then the
// bank lists are built from whatever sections came out.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"
#include "devdb/patch_cursor.h"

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
