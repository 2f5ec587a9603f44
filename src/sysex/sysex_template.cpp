#include "sysex/sysex_template.h"

#include <cstdio>

#include "sysex/byte_buffer.h"
#include "sysex/checksum.h"
#include "sysex/hex_text.h"
#include "sysex/number_text.h"
#include "sysex/template_text.h"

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

// What the walk over a template leaves for the finishing steps.
struct Walk {
    std::string result;
    int32_t checksumStart = -1;
    int32_t countWidth = -1;
    int32_t textArguments = 0;  // %s tokens met
    // Where the last text argument that a # came before stands in `result`; the data count is
    // the number of bytes it yields (none such: an empty stretch, count 0).
    std::size_t countedAt = 0;
    std::size_t countedSize = 0;

    std::string_view CountedArgument() const {
        return std::string_view(result).substr(countedAt, countedSize);
    }
};

bool EndsInSeparator(std::string_view text) {
    return !text.empty() && hex_text::IsSeparator(text.back());
}
bool StartsWithSeparator(std::string_view text) {
    return !text.empty() && hex_text::IsSeparator(text.front());
}

std::span<const uint8_t> BytesOf(const CByteBuffer& buffer) {
    return {buffer.data(), static_cast<std::size_t>(buffer.length())};
}

// The finishing steps over the whole result: count, then the checksum of a parsed copy, then
// blank runs collapsed.
std::string FinishWhole(Walk& walk) {
    if (walk.countWidth != -1) {
        const auto dataCount = static_cast<int32_t>(hex_text::CountBytes(walk.CountedArgument()));
        walk.result = template_text::ReplaceAll(walk.result, kCountPlaceholder,
                                                HexGroupsText(dataCount, walk.countWidth, 0));
    }
    std::string result = std::move(walk.result);
    if (walk.checksumStart != -1) {
        const CByteBuffer message(template_text::ReplaceAll(result, kChecksumPlaceholder, "00"));
        const int32_t checksum = SysExChecksum(message, walk.checksumStart);
        result =
            template_text::ReplaceAll(result, kChecksumPlaceholder, HexGroupsText(checksum, 1, 0));
    }
    template_text::CollapseBlanks(result);
    return result;
}

// The same steps for a result made of a head, the one counted text argument and a rest, when
// that argument can share no token and no placeholder with its neighbours (it holds no "(" and a
// separator stands at each of its edges) and the message stays below the token limit: the
// argument's bytes, read once, give the count and then serve the checksum as well, so the long
// argument is neither copied nor read a second time, and the result is finished in place.
// Returns false, changing nothing, when that does not hold.
bool FinishAroundArgument(Walk& walk) {
    const std::string_view result = walk.result;
    if (walk.textArguments != 1 || walk.countWidth == -1 || walk.checksumStart == -1 ||
        walk.countedSize == 0) {
        return false;
    }
    const std::string_view head = result.substr(0, walk.countedAt);
    const std::string_view argument = result.substr(walk.countedAt, walk.countedSize);
    const std::string_view rest = result.substr(walk.countedAt + walk.countedSize);
    const bool headApart = head.empty() || EndsInSeparator(head) || StartsWithSeparator(argument);
    const bool restApart = rest.empty() || EndsInSeparator(argument) || StartsWithSeparator(rest);
    if (!headApart || !restApart || argument.find('(') != std::string_view::npos) {
        return false;
    }
    const CByteBuffer argumentBytes(argument);
    const std::string countText = HexGroupsText(argumentBytes.length(), walk.countWidth, 0);
    const std::string countedHead = template_text::ReplaceAll(head, kCountPlaceholder, countText);
    const std::string countedRest = template_text::ReplaceAll(rest, kCountPlaceholder, countText);
    const CByteBuffer headBytes(template_text::ReplaceAll(countedHead, kChecksumPlaceholder, "00"));
    const CByteBuffer restBytes(template_text::ReplaceAll(countedRest, kChecksumPlaceholder, "00"));
    const std::size_t tokens = static_cast<std::size_t>(headBytes.length()) +
                               static_cast<std::size_t>(argumentBytes.length()) +
                               static_cast<std::size_t>(restBytes.length());
    if (tokens >= hex_text::kMaxTokens) {
        return false;
    }
    const int32_t checksum = SysExChecksumOfPieces(
        {BytesOf(headBytes), BytesOf(argumentBytes), BytesOf(restBytes)}, walk.checksumStart);
    const std::string checksumText = HexGroupsText(checksum, 1, 0);
    // The numbers end in a blank, so runs form around them; collapsing the short pieces first
    // spares the last pass from shifting the whole long text.
    std::string finishedHead =
        template_text::ReplaceAll(countedHead, kChecksumPlaceholder, checksumText);
    std::string finishedRest =
        template_text::ReplaceAll(countedRest, kChecksumPlaceholder, checksumText);
    template_text::CollapseBlanks(finishedHead);
    template_text::CollapseBlanks(finishedRest);
    // The views above end here: the rest is replaced first, so only the head shifts the text.
    walk.result.replace(walk.countedAt + walk.countedSize, std::string::npos, finishedRest);
    walk.result.replace(0, walk.countedAt, finishedHead);
    template_text::CollapseBlanks(walk.result);
    return true;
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

namespace {

// Walks the template, leaving placeholders for the count and the checksum. With `dropDoubleBlanks`
// a template blank right after a blank is left out at once: blank runs are collapsed at the end
// anyway, and none of the steps before reads how long a run is.
Walk WalkTemplate(const SysExIdentity& identity, std::string_view t,
                  std::span<const SysExArgument> arguments, bool dropDoubleBlanks) {
    ArgumentCursor cursor(arguments);
    const bool wrap = !t.empty() && t.front() == 'N';
    Walk walk;
    std::string& result = walk.result;
    // A wrapped message starts with its header right away, so wrapping copies nothing later.
    if (wrap) {
        result = SysExHeaderText(identity.manufacturerId) + " ";
    }
    std::size_t textSize = 0;
    for (const SysExArgument& argument : arguments) {
        if (const auto* text = std::get_if<std::string_view>(&argument)) {
            textSize += text->size();
        }
    }
    result.reserve(t.size() + textSize + 32);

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
                ++walk.textArguments;
                if (walk.countWidth != -1) {
                    walk.countedAt = result.size();
                    walk.countedSize = text.size();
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
            walk.checksumStart = t[++i] - '0';
            result.append(kChecksumPlaceholder);
        } else if (c == '#' && hasDigit) {
            walk.countWidth = t[++i] - '0';
            result.append(kCountPlaceholder);
        } else if (!(dropDoubleBlanks && c == ' ' && !result.empty() && result.back() == ' ')) {
            result.push_back(c);
        }
        ++i;
    }

    if (wrap) {
        result.append(" ").append(SysExTailText());
    }
    return walk;
}

}  // namespace

std::string ExpandSysExTemplate(const SysExIdentity& identity, std::string_view sysexTemplate,
                                std::span<const SysExArgument> arguments) {
    Walk walk = WalkTemplate(identity, sysexTemplate, arguments, true);
    return FinishAroundArgument(walk) ? std::move(walk.result) : FinishWhole(walk);
}

std::string ExpandSysExTemplateWhole(const SysExIdentity& identity, std::string_view sysexTemplate,
                                     std::span<const SysExArgument> arguments) {
    Walk walk = WalkTemplate(identity, sysexTemplate, arguments, false);
    return FinishWhole(walk);
}
