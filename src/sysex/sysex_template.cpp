#include "sysex/sysex_template.h"

#include <algorithm>
#include <vector>

#include "sysex/byte_buffer.h"
#include "sysex/checksum.h"
#include "sysex/hex_text.h"
#include "sysex/number_text.h"
#include "sysex/template_text.h"

namespace {

constexpr std::string_view kCountPlaceholder = "(##)";
constexpr std::string_view kChecksumPlaceholder = "(XX)";
// A placeholder filled with this reads as the byte 00, as "00" would: a token's byte is the low
// eight bits of its number, which zero digits put anywhere before its last two digits do not
// change, and no separator is added. Having the placeholder's length, it moves nothing.
constexpr std::string_view kChecksumStandIn = "0000";

// The most characters one template character yields: %B9 gives 27 from three, M the model ID.
constexpr std::size_t kMostPerCharacter = 9;
// Room for one count, 9 groups, in place of its placeholder.
constexpr std::size_t kCountRoom = 27;

class ArgumentCursor {
  public:
    explicit ArgumentCursor(std::span<const SysExArgument> arguments) : arguments_(arguments) {}

    int32_t TakeInteger() {
        const SysExArgument* argument = Take();
        const auto* value = argument != nullptr ? std::get_if<int32_t>(argument) : nullptr;
        return value != nullptr ? *value : 0;
    }

    std::string_view TakeText() {
        const SysExArgument* argument = Take();
        const auto* text = argument != nullptr ? std::get_if<std::string_view>(argument) : nullptr;
        return text != nullptr ? *text : std::string_view{};
    }

  private:
    const SysExArgument* Take() {
        return next_ < arguments_.size() ? &arguments_[next_++] : nullptr;
    }

    std::span<const SysExArgument> arguments_;
    std::size_t next_ = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends `value` in upper-case hex with at least `minDigits` digits, as "%0<minDigits>X" would;
// formatting through the C library would cost more than the rest of a short message.
void AppendUpperHex(std::string& out, uint32_t value, int minDigits) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value & 0x0F];
        value >>= 4;
    } while (value != 0);
    out.append(static_cast<std::size_t>(std::max(minDigits - count, 0)), '0');
    while (count > 0) {
        out.push_back(digits[--count]);
    }
}

// What the walk over a template leaves for the finishing steps.
struct Walk {
    std::string result;
    int32_t checksumStart = -1;
    int32_t countWidth = -1;
    // The last text argument met while the count width was set; the data count is the number of
    // bytes it yields (none such: empty, count 0).
    std::string_view countedText;
};

// Room for the whole expansion, so that the walk and the count allocate once.
std::size_t ExpandedSizeBound(const SysExIdentity& identity, std::string_view t,
                              std::span<const SysExArgument> arguments) {
    std::size_t size = 16 + kCountRoom;  // header, tail and one count
    for (const SysExArgument& argument : arguments) {
        if (const auto* text = std::get_if<std::string_view>(&argument)) {
            size += text->size();
        }
    }
    return size + t.size() * std::max(kMostPerCharacter, identity.modelIdText.size());
}

// Walks the template, leaving placeholders for the count and the checksum. A wrapped message
// starts with its header right away and gets its tail at the end, so wrapping moves nothing.
Walk WalkTemplate(const SysExIdentity& identity, std::string_view t,
                  std::span<const SysExArgument> arguments) {
    ArgumentCursor cursor(arguments);
    const bool wrap = !t.empty() && t.front() == 'N';
    Walk walk;
    std::string& result = walk.result;
    result.reserve(ExpandedSizeBound(identity, t, arguments));
    if (wrap) {
        result.append(SysExHeaderText(identity.manufacturerId)).push_back(' ');
    }

    std::size_t i = 0;
    while (i < t.size()) {
        char c = t[i];
        if (c == '%') {
            if (i + 1 >= t.size()) {
                break;
            }
            const char selector = t[i + 1];
            if (selector == 's') {
                const std::string_view text = cursor.TakeText();
                if (walk.countWidth != -1) {
                    walk.countedText = text;
                }
                result.append(text);
                i += 2;
            } else if (selector == 'B' || selector == 'b' || selector == 'n') {
                const int32_t value = cursor.TakeInteger();
                const bool hasDigit = i + 2 < t.size() && IsDigit(t[i + 2]);
                const int32_t width = hasDigit ? t[i + 2] - '0' : 0;
                if (selector == 'B') {
                    AppendHexBytesText(result, value, width);
                } else {
                    AppendHexGroupsText(result, value, width, selector == 'n' ? 1 : 0);
                }
                i += hasDigit ? 3 : 2;
            } else {
                i += 2;
            }
            continue;
        }
        if (c == 'N') {
            if (i + 1 >= t.size()) {
                break;
            }
            c = t[++i];
        }
        const bool hasDigit = i + 1 < t.size() && IsDigit(t[i + 1]);
        if (c == 'n') {
            AppendUpperHex(result, static_cast<uint32_t>(identity.deviceNumber), 1);
        } else if (c == 'M') {
            result.append(identity.modelIdText);
        } else if (c == 'X' && hasDigit) {
            walk.checksumStart = t[++i] - '0';
            result.append(kChecksumPlaceholder);
        } else if (c == '#' && hasDigit) {
            walk.countWidth = t[++i] - '0';
            result.append(kCountPlaceholder);
        } else {
            result.push_back(c);
        }
        ++i;
    }

    if (wrap) {
        result.append(" ").append(SysExTailText());
    }
    return walk;
}

// The checksum is that of the message read with every checksum placeholder as the byte 00; it
// then takes the placeholders' place.
void FillChecksum(std::string& result, int32_t checksumStart) {
    const std::vector<std::size_t> placeholders =
        template_text::FindAll(result, kChecksumPlaceholder);
    for (const std::size_t at : placeholders) {
        result.replace(at, kChecksumStandIn.size(), kChecksumStandIn);
    }
    const int32_t checksum = SysExChecksum(CByteBuffer(result), checksumStart);
    template_text::ReplaceAt(result, placeholders, kChecksumPlaceholder.size(),
                             HexGroupsText(checksum, 1, 0));
}

}  // namespace

std::string SysExHeaderText(int32_t manufacturerId) {
    std::string text = "F0 ";
    AppendUpperHex(text, static_cast<uint32_t>(manufacturerId), 2);
    return text;
}

std::string SysExTailText() {
    return "F7";
}

std::string ExpandSysExTemplate(const SysExIdentity& identity, std::string_view sysexTemplate,
                                std::span<const SysExArgument> arguments) {
    Walk walk = WalkTemplate(identity, sysexTemplate, arguments);
    std::string& result = walk.result;
    if (walk.countWidth != -1) {
        const auto dataCount = static_cast<int32_t>(hex_text::CountBytes(walk.countedText));
        template_text::ReplaceAll(result, kCountPlaceholder,
                                  HexGroupsText(dataCount, walk.countWidth, 0));
    }
    if (walk.checksumStart != -1) {
        FillChecksum(result, walk.checksumStart);
    }
    template_text::CollapseBlanks(result);
    return std::move(walk.result);
}
