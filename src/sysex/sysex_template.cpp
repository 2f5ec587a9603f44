#include "sysex/sysex_template.h"

#include <cstdio>
#include <cstring>

#include "sysex/byte_buffer.h"
#include "sysex/checksum.h"
#include "sysex/hex_text.h"
#include "sysex/number_text.h"

namespace {

constexpr std::string_view kCountPlaceholder = "(##)";
constexpr std::string_view kChecksumPlaceholder = "(XX)";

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

// Replaces every occurrence of `placeholder` in `text`.
std::string ReplaceAll(std::string_view text, std::string_view placeholder,
                       std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string_view::npos;
         from = at + placeholder.size()) {
        result.append(text, from, at - from);
        result.append(replacement);
    }
    result.append(text, from, std::string_view::npos);
    return result;
}

// The position of the first two blanks in a row at or after `from`, or npos. Eight bytes are
// tested at a time: this runs over every message the device builds.
std::size_t FindDoubleBlank(std::string_view text, std::size_t from) {
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    constexpr uint64_t kLow = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const char* const s = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    for (; i + 9 <= n; i += 8) {
        uint64_t here = 0;
        uint64_t next = 0;
        std::memcpy(&here, s + i, 8);
        std::memcpy(&next, s + i + 1, 8);
        // A zero byte in `pairs` marks a blank followed by a blank.
        const uint64_t pairs = (here ^ kBlanks) | (next ^ kBlanks);
        if (((pairs - kLow) & ~pairs & kHigh) != 0) {
            break;
        }
    }
    for (; i + 1 < n; ++i) {
        if (s[i] == ' ' && s[i + 1] == ' ') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Collapses every run of blanks into one blank, in place.
void CollapseBlanks(std::string& text) {
    std::size_t run = FindDoubleBlank(text, 0);
    if (run == std::string::npos) {
        return;
    }
    std::size_t write = run + 1;  // keep the run's first blank
    std::size_t read = run + 1;
    while (true) {
        while (read < text.size() && text[read] == ' ') {
            ++read;
        }
        run = FindDoubleBlank(text, read);
        const std::size_t stop = run == std::string::npos ? text.size() : run + 1;
        std::memmove(text.data() + write, text.data() + read, stop - read);
        write += stop - read;
        if (run == std::string::npos) {
            break;
        }
        read = stop;
    }
    text.resize(write);
}

}  // namespace

std::string SysExHeaderText(int32_t manufacturerId) {
    char text[16];
    std::snprintf(text, sizeof text, "F0 %02X", static_cast<unsigned>(manufacturerId));
    return text;
}

std::string SysExTailText() {
    return "F7";
}

std::string ExpandSysExTemplate(const SysExIdentity& identity, std::string_view sysexTemplate,
                                std::span<const SysExArgument> arguments) {
    ArgumentCursor cursor(arguments);
    const std::string_view t = sysexTemplate;
    const bool wrap = !t.empty() && t.front() == 'N';
    int32_t checksumStart = -1;
    int32_t countWidth = -1;
    int32_t dataCount = 0;
    // A wrapped message starts with its header right away, so wrapping copies nothing later.
    std::string result = wrap ? SysExHeaderText(identity.manufacturerId) + " " : std::string();
    std::size_t textArguments = 0;
    for (const SysExArgument& argument : arguments) {
        if (const auto* text = std::get_if<std::string_view>(&argument)) {
            textArguments += text->size();
        }
    }
    result.reserve(t.size() + textArguments + 32);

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
                if (countWidth != -1) {
                    dataCount = static_cast<int32_t>(hex_text::CountBytes(text));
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
            char number[16];
            std::snprintf(number, sizeof number, "%X",
                          static_cast<unsigned>(identity.deviceNumber));
            result.append(number);
        } else if (c == 'M') {
            result.append(identity.modelIdText);
        } else if (c == 'X' && hasDigit) {
            checksumStart = t[++i] - '0';
            result.append(kChecksumPlaceholder);
        } else if (c == '#' && hasDigit) {
            countWidth = t[++i] - '0';
            result.append(kCountPlaceholder);
        } else {
            result.push_back(c);
        }
        ++i;
    }

    if (wrap) {
        result.append(" ").append(SysExTailText());
    }
    if (countWidth != -1) {
        result = ReplaceAll(result, kCountPlaceholder, HexGroupsText(dataCount, countWidth, 0));
    }
    if (checksumStart != -1) {
        const CByteBuffer message(ReplaceAll(result, kChecksumPlaceholder, "00"));
        const int32_t checksum = SysExChecksum(message, checksumStart);
        result = ReplaceAll(result, kChecksumPlaceholder, HexGroupsText(checksum, 1, 0));
    }
    CollapseBlanks(result);
    return result;
}
