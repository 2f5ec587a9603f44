/*
 * Turns the user's text into one port index, or into a message that lists the ports to choose
 * from. Text of digits alone is settled as an index and does not fall back to the names. Other
 * text goes through one pass over the lower-cased names.
 */
#include "cli/port_choice.h"

#include <algorithm>
#include <cctype>

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 7F can have.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Longer numbers are larger than any port's index, and too long to read.
constexpr std::size_t kMaxIndexDigits = 9;

// Empty text is no number, so it goes on to the name search.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The ports as a list for a message: 0 'first', 1 'second'.
std::string ChoicesText(const std::vector<std::string>& names,
                        const std::vector<unsigned>& indexes) {
    std::string text;
    for (const unsigned index : indexes) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(index) + " '" + names[index] + "'";
    }
    return text;
}

std::string AllPortsText(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "there is no MIDI output port";
    }
    std::vector<unsigned> all(names.size());
    for (unsigned i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return "the ports are " + ChoicesText(names, all);
}

}  // namespace

PortChoice ChoosePort(const std::vector<std::string>& names, const std::string& wanted) {
    if (IsNumber(wanted)) {
        // The length is tested first, so std::stoul sees at most 999999999 and cannot throw for a
        // number out of range.
        if (wanted.size() <= kMaxIndexDigits && std::stoul(wanted) < names.size()) {
            return {static_cast<unsigned>(std::stoul(wanted)), {}};
        }
        return {std::nullopt, "no MIDI output port " + wanted + ": " + AllPortsText(names)};
    }
    const std::string part = Lowered(wanted);
    std::vector<unsigned> matches;
    for (unsigned i = 0; i < names.size(); ++i) {
        const std::string name = Lowered(names[i]);
        // An equal name ends the search even after partial matches: with ports 'Synth 2' and
        // 'Synth', "synth" gives index 1. Of two equal names the lower index wins.
        if (name == part) {
            return {i, {}};
        }
        // std::string::find succeeds for empty text in every name, so without the first test empty
        // text would match all ports.
        if (!part.empty() && name.find(part) != std::string::npos) {
            matches.push_back(i);
        }
    }
    if (matches.size() == 1) {
        return {matches.front(), {}};
    }
    if (matches.empty()) {
        return {std::nullopt,
                "no MIDI output port matches '" + wanted + "': " + AllPortsText(names)};
    }
    return {std::nullopt, "'" + wanted + "' matches several MIDI output ports: " +
                              ChoicesText(names, matches) + "; give more of the name or a number"};
}

std::string PortLine(unsigned index, const std::string& name) {
    return std::to_string(index) + "\t" + name;
}
