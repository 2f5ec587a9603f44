#pragma once

// Which MIDI output port a user means: a number as --ports shows it, or a part of a port's name.

#include <optional>
#include <string>
#include <vector>

struct PortChoice {
    std::optional<unsigned> index;  // the port, when exactly one is meant
    std::string error;              // why none is, naming the choices, when no index
};

// The port of `names` (in the system's order) that `wanted` means. A number (digits only) is a
// port's index. Any other text is matched against the names without regard to case: a name equal
// to it wins, else the one name that contains it; none or several is an error.
PortChoice ChoosePort(const std::vector<std::string>& names, const std::string& wanted);

// One port as --ports shows it: its index, a tab and its name.
std::string PortLine(unsigned index, const std::string& name);
