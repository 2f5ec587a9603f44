// tarrow-convert: converts PLG150-AN plugin bulk files into AN Expert Editor files.

#include <exception>
#include <iostream>

#include "cli/command_options.h"
#include "cli/convert_command.h"
#include "cli/midi_command.h"
#include "device/plg150an_device.h"
#include "platform/interrupts.h"
#include "platform/processors.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

namespace {

int Run(int argc, char** argv) {
    platform::UseBinaryStandardStreams();
    // Options first: help, version and usage errors end the program before the device makes its
    // data folder.
    const ParsedCommand parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    platform::WatchInterrupts();
    using platform::StandardStream;
    const CommandStreams streams{std::cin,
                                 std::cout,
                                 std::cerr,
                                 platform::IsTerminal(StandardStream::kInput),
                                 platform::IsTerminal(StandardStream::kOutput),
                                 platform::IsTerminal(StandardStream::kError),
                                 platform::TerminalWidth(StandardStream::kError),
                                 platform::ProcessorCount()};
    if (parsed.options->ports || parsed.options->sendPort) {
        return RunMidiCommand(*parsed.options, streams);
    }
    const CPlg150AnDevice device;
    return RunConvertCommand(*parsed.options, device, streams);
}

}  // namespace

// Nothing that goes wrong ends the program unannounced: an exception that escapes becomes one
// line and exit status 1.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << kProgramName << ": " << error.what() << '\n';
    } catch (...) {
        std::cerr << kProgramName << ": unexpected failure\n";
    }
    return kExitFailure;
}
