#pragma once

// What the command line asks for: tarrow-convert's options and arguments, parsed and checked.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr const char* kProgramName = "tarrow-convert";
inline constexpr const char* kConverterVersion = "Tarrow Converter 1.0.0";
// A file argument that stands for standard input or standard output.
inline constexpr const char* kStandardStreamName = "-";

inline bool IsStandardStream(const std::string& path) {
    return path == kStandardStreamName;
}

enum ExitStatus { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

// What happens to an output that exists already.
enum class ReplacePolicy {
    kAsk,    // ask on a terminal; without one, leave it and report a failure
    kForce,  // replace it (-f)
    kNever,  // leave it and skip the input (-n)
};

enum class ListFormat { kTable, kJsonLines };

// The wait after each bulk dump sent, unless --delay says otherwise: an 1843-byte dump takes
// 590 ms on a 31,250-baud MIDI cable (10 bits a byte), and the board is given about 110 ms more
// to store the voice before the next one arrives.
inline constexpr int kDefaultSendDelayMs = 700;
inline constexpr int kMaxSendDelayMs = 60000;
inline constexpr int kMaxDeviceNumber = 15;

struct CommandOptions {
    std::vector<std::string> arguments;
    std::optional<std::string> output;
    std::optional<std::string> outputFolder;
    ReplacePolicy replace = ReplacePolicy::kAsk;
    bool quiet = false;
    bool list = false;
    ListFormat listFormat = ListFormat::kTable;
    int jobs = 0;                         // banks converted at a time; 0 for one per processor
    bool ports = false;                   // --ports: list the MIDI output ports
    std::optional<std::string> sendPort;  // --send: the port (an index or part of a name)
    int deviceNumber = 0;                 // byte 2 of each dump sent (0 to 15)
    int delayMs = kDefaultSendDelayMs;    // the wait after each dump sent
};

struct ParsedCommand {
    std::optional<CommandOptions> options;  // none when the command is done (help, an error)
    int exitStatus = kExitSuccess;
};

// Parses argv (argv[0] is the program). Help and version go to `out`, usage errors to `err`; in
// both cases no options come back and exitStatus says how to end.
ParsedCommand ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err);

// Prints a usage error in the program's form, with the pointer to --help.
void PrintUsageError(std::ostream& err, const std::string& problem);
