/*
 * Turns a dialog template into DIALOGEX text. DialogResourceScript writes the header statements
 * and then one CONTROL line for each control, in template order. For such a line ClassOf supplies
 * the window class, the styles of the kind and whether the kind takes a tab stop, and ControlLine
 * adds the styles common to all controls. A style bit that the code does not test leaves no trace
 * in the output. Captions, font names and control texts pass through QuotedScriptText.
 */
#include "app/dialog_script.h"

#include <string_view>
#include <vector>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
namespace control = platform::control_style;
namespace style = platform::dialog_style;

// Joins style names with " | "; "0" when there are none.
std::string Join(const std::vector<std::string_view>& names) {
    // A style operand has to be written even when no bit is set, as happens with EXSTYLE for a
    // dialog without extended styles.
    if (names.empty()) {
        return "0";
    }
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) {
            out += " | ";
        }
        out += name;
    }
    return out;
}

// A mask of several bits counts as present when at least one of them is set.
bool Has(uint32_t bits, uint32_t bit) {
    return (bits & bit) != 0;
}

std::string DialogStyle(uint32_t bits) {
    // Written whatever the bits say, because the script always carries a FONT statement.
    std::vector<std::string_view> names{"DS_SETFONT"};
    // The names come out in table order, not bit order: kPopup with kCaption gives "DS_SETFONT |
    // WS_POPUP | WS_CAPTION".
    const std::pair<uint32_t, std::string_view> kNames[] = {
        {style::kModalFrame, "DS_MODALFRAME"}, {style::kCentre, "DS_CENTER"},
        {style::kPopup, "WS_POPUP"},           {style::kCaption, "WS_CAPTION"},
        {style::kSystemMenu, "WS_SYSMENU"},    {style::kVisible, "WS_VISIBLE"},
    };
    for (const auto& [bit, name] : kNames) {
        if (Has(bits, bit)) {
            names.push_back(name);
        }
    }
    return Join(names);
}

// Ordinary and extended styles share one bit field in the template, so the caller passes the same
// value here and to DialogStyle.
std::string DialogExtendedStyle(uint32_t bits) {
    std::vector<std::string_view> names;
    if (Has(bits, style::kAppWindow)) {
        names.push_back("WS_EX_APPWINDOW");
    }
    if (Has(bits, style::kToolWindow)) {
        names.push_back("WS_EX_TOOLWINDOW");
    }
    return Join(names);
}

// What a control's kind contributes to its CONTROL line. The string views refer to literals, so
// they stay valid for the whole run. With tabStop set, the control gets WS_TABSTOP unless its own
// style has kNoTabStop.
struct ControlClass {
    std::string_view className;
    std::vector<std::string_view> styles;
    bool tabStop;
};

ControlClass ClassOf(const ControlTemplate& item) {
    const uint32_t bits = item.style;
    switch (item.kind) {
        case ControlKind::kStaticText: {
            ControlClass out{"Static", {}, false};
            // The alignments exclude each other: kCenter wins over kRight when both are set, and
            // left is the fallback.
            out.styles.push_back(Has(bits, control::kCenter)  ? "SS_CENTER"
                                 : Has(bits, control::kRight) ? "SS_RIGHT"
                                                              : "SS_LEFT");
            if (Has(bits, control::kCenterImage)) {
                out.styles.push_back("SS_CENTERIMAGE");
            }
            return out;
        }
        case ControlKind::kEdit: {
            ControlClass out{"Edit", {"ES_LEFT"}, true};
            if (Has(bits, control::kAutoHScroll)) {
                out.styles.push_back("ES_AUTOHSCROLL");
            }
            if (Has(bits, control::kReadOnly)) {
                out.styles.push_back("ES_READONLY");
            }
            out.styles.push_back("WS_BORDER");
            return out;
        }
        case ControlKind::kPushButton:
            return {"Button", {"BS_PUSHBUTTON"}, true};
        case ControlKind::kDefaultPushButton:
            return {"Button", {"BS_DEFPUSHBUTTON"}, true};
        case ControlKind::kPicture:
            return {"Static", {"SS_BITMAP", "SS_REALSIZECONTROL"}, false};
        case ControlKind::kIcon:
            return {"Static", {"SS_ICON"}, false};
        case ControlKind::kEtchedHorizontal:
            return {"Static", {"SS_ETCHEDHORZ"}, false};
        case ControlKind::kProgressBar: {
            ControlClass out{"msctls_progress32", {}, false};
            if (Has(bits, control::kSmooth)) {
                out.styles.push_back("PBS_SMOOTH");
            }
            out.styles.push_back("WS_BORDER");
            return out;
        }
    }
    // Reached only for a kind outside the cases above, which is then written as plain left-aligned
    // text.
    return {"Static", {"SS_LEFT"}, false};
}

// Pictures and icons name their image by number, every other control by its text.
std::string ControlText(const ControlTemplate& item) {
    if (item.kind == ControlKind::kPicture || item.kind == ControlKind::kIcon) {
        return std::to_string(item.resource);
    }
    return QuotedScriptText(item.text);
}

// A push button "OK" with id 1 at 10, 20 and sized 50 by 14 gives: CONTROL "OK", 1, "Button",
// WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 10, 20, 50, 14.
std::string ControlLine(const ControlTemplate& item) {
    const ControlClass cls = ClassOf(item);
    std::vector<std::string_view> styles{"WS_CHILD", "WS_VISIBLE"};
    styles.insert(styles.end(), cls.styles.begin(), cls.styles.end());
    if (cls.tabStop && !Has(item.style, control::kNoTabStop)) {
        styles.push_back("WS_TABSTOP");
    }
    return "    CONTROL " + ControlText(item) + ", " + std::to_string(item.id) + ", \"" +
           std::string(cls.className) + "\", " + Join(styles) + ", " + std::to_string(item.x) +
           ", " + std::to_string(item.y) + ", " + std::to_string(item.width) + ", " +
           std::to_string(item.height) + "\n";
}

}  // namespace

// Goes byte by byte and copies whatever needs no escape, so a"b\c becomes "a""b\\c" and an empty
// text becomes a pair of quotes.
std::string QuotedScriptText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

std::string DialogResourceScript(const DialogTemplate& dialog) {
    std::string out = std::to_string(dialog.id) + " DIALOGEX 0, 0, " +
                      std::to_string(dialog.width) + ", " + std::to_string(dialog.height) + "\n";
    out += "STYLE " + DialogStyle(dialog.style) + "\n";
    out += "EXSTYLE " + DialogExtendedStyle(dialog.style) + "\n";
    out += "CAPTION " + QuotedScriptText(dialog.caption) + "\n";
    out += "FONT " + std::to_string(dialog.fontPoints) + ", " + QuotedScriptText(dialog.fontName) +
           "\n";
    out += "BEGIN\n";
    for (const ControlTemplate& item : dialog.controls) {
        out += ControlLine(item);
    }
    return out + "END\n";
}
