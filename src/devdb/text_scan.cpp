/*
 * Reads signed integers from the start of a text, stopping at the first character that is no digit
 * and saturating at the int32 limits; ScanInteger reports missing digits as none, while
 * IntegerOfText skips leading white space and gives 0.
 */
#include "devdb/text_scan.h"

#include <algorithm>
#include <limits>

namespace {

int DigitValue(char c) {
    // Characters below '0' wrap to large unsigned values, so one comparison checks both ends.
    if (static_cast<unsigned char>(c - '0') <= 9) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::optional<int32_t> ScanInteger(std::string_view text, int base) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Magnitudes are gathered up to one past the largest int32 range, then clamped.
    constexpr int64_t kCeiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    bool anyDigit = false;
    for (const char c : text) {
        const int digit = DigitValue(c);
        // In base 10 the letter A has value 10 and ends the number: "12A" gives 12.
        if (digit < 0 || digit >= base) {
            break;
        }
        anyDigit = true;
        // Capping at each digit keeps the product within int64 however long the text is. The
        // ceiling 2147483648 is kept because its negative is a valid int32.
        magnitude = std::min(magnitude * base + digit, kCeiling);
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t IntegerOfText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start])) {
        ++start;
    }
    return ScanDecimalPrefix(text.substr(start)).value;
}
