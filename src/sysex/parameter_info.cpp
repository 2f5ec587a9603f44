/*
 * Computes a parameter's message address and its value text, both wrapped to 32 bits.
 */
#include "sysex/parameter_info.h"

#include <algorithm>

#include "sysex/number_text.h"

int32_t CParameterInfo::MessageAddress() const {
    const int32_t base = baseAddressRef != nullptr ? *baseAddressRef : baseAddress;
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(offset));
}

std::string CParameterInfo::ValueText(int32_t value) const {
    int64_t biased = value;
    if (isSigned != 0) {
        const int64_t bits = int64_t{groups} * (nibbles != 0 ? 4 : 7);
        if (bits > 0) {
            // Two 7-bit groups add 1 << 13 = 8192, so -1 becomes 8191, "3F 7F "; the cap keeps the
            // shift within int64_t.
            biased += int64_t{1} << std::min<int64_t>(bits - 1, 62);
        }
    }
    return HexGroupsText(static_cast<int32_t>(static_cast<uint32_t>(biased)), groups, nibbles);
}
