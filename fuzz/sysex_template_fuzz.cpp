// Templates and arguments from fuzz input: the first byte picks the argument kinds, the rest is
// split at NUL bytes into the template and text arguments.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sysex/sysex_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const unsigned kinds = data[0];
    std::vector<std::string_view> pieces;
    std::size_t start = 1;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            pieces.emplace_back(reinterpret_cast<const char*>(data) + start, i - start);
            start = i + 1;
        }
    }
    std::vector<SysExArgument> arguments;
    for (std::size_t i = 1; i < pieces.size() && i < 9; ++i) {
        if (kinds & (1u << (i - 1))) {
            uint32_t value = 0;
            for (char c : pieces[i].substr(0, 4)) {
                value = value * 256 + static_cast<uint8_t>(c);
            }
            arguments.emplace_back(static_cast<int32_t>(value));
        } else {
            arguments.emplace_back(pieces[i]);
        }
    }
    const SysExIdentity identity{0x43, "5C", 0};
    const std::string text = ExpandSysExTemplate(identity, pieces[0], arguments);
    if (text.find("  ") != std::string::npos) {
        abort();  // runs of blanks must never survive
    }
    return 0;
}
