// Bank definitions of any text with any section size and hex flag.
#include <cstdint>
#include <string_view>

#include "devdb/patch_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int32_t sectionSize = static_cast<int8_t>(data[0]) % 4;
    const int32_t hex = data[1] & 1;
    CPatchBank bank;
    bank.ParseDefinition(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2),
                         sectionSize, hex);
    (void)bank.BankNumber();
    (void)bank.CachePath("/nonexistent");
    return 0;
}
