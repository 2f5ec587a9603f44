/*
 * Checks how a port is chosen from a list by number or by part of its name, ignoring case, and
 * what the error says when that gives no single port.
 */
#include "cli/port_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChoosePort, TakesANumberOrTheOneNameThatHoldsTheText) {
    const std::vector<std::string> names = {"Midi Through:Port-0", "tarrow-peer:in",
                                            "USB MIDI Interface:out", "USB MIDI Interface:out 2",
                                            "7"};
    struct Case {
        std::string wanted;
        std::optional<unsigned> index;
        std::string error;  // the error's start, when no index
    };
    // Five names make 0 to 4 the valid numbers, and "004" is read as 4. The eleven-digit number is
    // too large for 32 bits and must be refused, not wrapped round to a valid port. Empty text
    // matches nothing, although every name contains it.
    const std::vector<Case> cases = {
        {"0", 0u, ""},
        {"1", 1u, ""},
        {"004", 4u, ""},
        {"5", std::nullopt, "no MIDI output port 5: the ports are 0 'Midi Through:Port-0', 1"},
        {"99999999999", std::nullopt, "no MIDI output port 99999999999: the ports are 0"},
        {"PEER", 1u, ""},
        {"through", 0u, ""},
        // A name equal to the text wins over the longer names that contain it.
        {"usb midi interface:OUT", 2u, ""},
        {"out 2", 3u, ""},
        {"usb", std::nullopt,
         "'usb' matches several MIDI output ports: 2 'USB MIDI Interface:out', 3 'USB MIDI "
         "Interface:out 2'; give more of the name or a number"},
        {"synth", std::nullopt, "no MIDI output port matches 'synth': the ports are 0"},
        {"", std::nullopt, "no MIDI output port matches ''"},
    };
    for (const Case& c : cases) {
        const PortChoice choice = ChoosePort(names, c.wanted);
        EXPECT_EQ(choice.index, c.index) << c.wanted;
        if (!c.index) {
            // rfind from position 0 finds the text only at the very start, so this is a prefix
            // test.
            EXPECT_EQ(choice.error.rfind(c.error, 0), 0u) << c.wanted << ": " << choice.error;
        }
    }
    EXPECT_EQ(ChoosePort({}, "0").error, "no MIDI output port 0: there is no MIDI output port");
    EXPECT_EQ(ChoosePort({}, "x").error,
              "no MIDI output port matches 'x': there is no MIDI output port");
}

}  // namespace
