// tarrow-convert: converts PLG150-AN plugin bulk files into AN Expert Editor files.

#include <iostream>

#include "cli/convert_command.h"
#include "device/plg150an_device.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    const CPlg150AnDevice device;
    const CommandStreams streams{std::cin, std::cout, std::cerr,
                                 platform::IsTerminal(platform::StandardStream::kInput),
                                 platform::IsTerminal(platform::StandardStream::kError)};
    return RunConvertCommand(argc, argv, device, streams);
}
