/*
 * Turns argv into a checked CommandOptions, or into an exit status when the command ends here.
 * CLI11 writes the values into local variables while it parses; ranges and combinations that
 * exclude or need each other are declared with the options, and the few remaining rules are tested
 * after the parse. A refusal prints the problem and gives exit status 2. The options are moved
 * into the result as the last step, so a caller that finds them set knows that every check passed.
 */
#include "cli/command_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace {

// The text repeats values that the code holds elsewhere: the 700 ms of kDefaultSendDelayMs and the
// exit statuses 0, 1 and 2 of ExitStatus. A change there has to be made here too.
constexpr const char* kFooter = R"(Forms:
  tarrow-convert [OPTIONS] INPUT [OUTPUT.ans]   one bank, into OUTPUT.ans or - (standard output)
  tarrow-convert [OPTIONS] INPUT...             each bank into its own .ans file beside it
  tarrow-convert [OPTIONS] -d DIR INPUT...      each bank into DIR
  tarrow-convert --list [--json] INPUT...       what each bank holds; nothing is written
  tarrow-convert --ports                        the MIDI output ports, numbered
  tarrow-convert --send PORT [--delay MS] [--device-number N] BANK...
                                                sends the voices to the board at PORT
An output is named from its input's file name: the extension replaced by .ans, or .ans appended
(bank.w2b -> bank.ans, bank -> bank.ans). INPUT - reads standard input.

--send PORT takes a port's number from --ports or a part of its name (any case). It sends the
bulk dump of every slot that gets a voice from a bank, in slot order, exactly as the .ans file
would hold it; a BANK named *.ans is sent as its 128 slots. The default --delay of 700 ms after
each dump suits a MIDI cable (590 ms to carry a dump, and time for the board to store it); use
--delay 0 for a virtual port.

--list --json prints JSON Lines, one object per line, told apart by "type":
  {"type":"message","file":..,"number":..,"offset":..,"kind":"bulk dump"|"parameter change",
   "device":..,"address":"20 00 00","data":..,"checksum":"right"|"wrong"|null,
   "use":"voice"|"not a voice"|"an earlier message at the same address"|
         "hidden by a parameter change"|"address outside the slots"|"another device number",
   "slot":..|null,"behind":..|null}
  {"type":"slot","file":..,"slot":..,"address":..,"becomes":"copied"|"widened"|"rebuilt"|"empty",
   "message":..|null,"name":..|null,"checksum_wrong":true|false}
  {"type":"bank","file":..,"messages":..,"copied":..,"widened":..,"rebuilt":..,"empty":..}
  {"type":"error","file":..,"error":..,"reason":..|null}

Exit status: 0 when every bank was converted, skipped (-n) or listed; 1 when any failed; 2 for a
usage error; 128 + N when stopped by signal N (Ctrl-C: 130).
)";

// The problem with arguments that no option takes: the first of them named as an unknown option.
std::string ExtrasProblem(const CLI::ExtrasError& error) {
    // Cuts the argument out of CLI11's sentence. From "... were not expected: --foo --bar" the
    // text after the lead is "--foo --bar", and the part up to the first space gives "unknown
    // option '--foo'".
    const std::string text = error.what();
    constexpr std::string_view kLead = "expected: ";
    const std::size_t lead = text.find(kLead);
    // Should the library word its message differently, its whole text is shown instead.
    if (lead == std::string::npos) {
        return text;
    }
    // With a single extra there is no space: find returns npos and substr then keeps the whole
    // text.
    const std::string extras = text.substr(lead + kLead.size());
    return "unknown option '" + extras.substr(0, extras.find(' ')) + "'";
}

}  // namespace

// RunConvertCommand uses this too, so a problem found while planning the jobs looks the same as
// one found while parsing. It only prints; the caller returns kExitUsage.
void PrintUsageError(std::ostream& err, const std::string& problem) {
    err << kProgramName << ": " << problem << '\n'
        << "Try '" << kProgramName << " --help' for more information.\n";
}

ParsedCommand ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
    CLI::App app(
        "Converts Yamaha PLG150-AN plugin bulk files (.w2b) into AN Expert Editor files (.ans).",
        kProgramName);
    app.footer(kFooter);
    // The same options on every system: "/x" is a path, never an option, on Windows too.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", kConverterVersion);
    // The options registered below keep references to these locals, so they have to stay in scope
    // until app.parse has run.
    CommandOptions options;
    bool force = false;
    bool noClobber = false;
    bool json = false;
    app.add_option("files", options.arguments, "Banks to convert; or one bank and its output");
    auto* output = app.add_option("-o,--output", options.output,
                                  "The output of the single input (- for stdout)");
    // In CLI11 an exclusion works in both directions, so declaring it on one of the two options is
    // enough.
    auto* folder = app.add_option("-d,--output-dir", options.outputFolder,
                                  "Put the outputs into this folder, named from each input")
                       ->excludes(output);
    auto* forceFlag = app.add_flag("-f,--force", force, "Replace existing outputs without asking");
    auto* noClobberFlag =
        app.add_flag("-n,--no-clobber", noClobber,
                     "Never replace an existing output: skip its input (not an error)")
            ->excludes(forceFlag);
    // The range starts at 1, so a 0 in options.jobs can only mean that -j was not given;
    // RunConvertCommand then uses the number of processors.
    auto* jobs = app.add_option("-j,--jobs", options.jobs,
                                "Banks converted at a time (default: one per processor; 1: in "
                                "order)")
                     ->check(CLI::Range(1, 1024));
    app.add_flag("-q,--quiet", options.quiet, "Show nothing but errors");
    auto* list = app.add_flag("--list", options.list,
                              "Show what each bank holds and what each slot will become; "
                              "convert nothing")
                     ->excludes(output)
                     ->excludes(folder);
    app.add_flag("--json", json, "With --list: print JSON Lines (described below)")->needs(list);
    auto* ports = app.add_flag("--ports", options.ports, "List the MIDI output ports and exit");
    auto* send = app.add_option("--send", options.sendPort,
                                "Send the voices of the banks to the MIDI output PORT (a number "
                                "from --ports or part of a name)")
                     ->option_text("PORT");
    // The help text here and for --delay spells out limits and defaults in words, so it has to
    // follow the constants when they change.
    app.add_option("--device-number", options.deviceNumber,
                   "With --send: the board's device number, 0 to 15 (default 0)")
        ->check(CLI::Range(0, kMaxDeviceNumber))
        ->option_text("N")
        ->needs(send);
    app.add_option("--delay", options.delayMs,
                   "With --send: milliseconds to wait after each dump, 0 to 60000 (default 700; "
                   "0 for a virtual port)")
        ->check(CLI::Range(0, kMaxSendDelayMs))
        ->option_text("MS")
        ->needs(send);
    // The MIDI commands write no files, so they refuse the options about outputs, listing and
    // parallel jobs. --json needs --list and is thereby ruled out as well, while -q stays allowed.
    for (CLI::Option* other : {output, folder, forceFlag, noClobberFlag, list, jobs}) {
        ports->excludes(other);
        send->excludes(other);
    }
    ports->excludes(send);

    ParsedCommand parsed;
    // Returns a copy of `parsed` whose options are still empty, which is how the caller learns
    // that there is nothing to run.
    const auto refuse = [&parsed, &err](const std::string& problem) {
        PrintUsageError(err, problem);
        parsed.exitStatus = kExitUsage;
        return parsed;
    };
    // Help, version and extras are all kinds of ParseError in CLI11, so their handlers must come
    // before the general one; otherwise asking for --help would be reported as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help to `out` and returns 0, the status of a request that was fulfilled.
        parsed.exitStatus = app.exit(e, out, err);
        return parsed;
    } catch (const CLI::CallForVersion& e) {
        parsed.exitStatus = app.exit(e, out, err);
        return parsed;
    } catch (const CLI::ExtrasError& e) {
        return refuse(ExtrasProblem(e));
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    if (options.ports && !options.arguments.empty()) {
        return refuse("--ports takes no file");
    }
    // The parser already insists on a value for --send, so what is missing here is a bank: in
    // "--send bank.w2b" the file name is taken as the port and no argument is left.
    if (options.sendPort && options.arguments.empty()) {
        return refuse("--send needs a port and at least one bank");
    }
    // Standard input can be read to its end just once. "a.w2b - b.w2b" counts 1 and passes; "- -"
    // counts 2 and is refused.
    if (options.sendPort &&
        std::count_if(options.arguments.begin(), options.arguments.end(), IsStandardStream) > 1) {
        return refuse("standard input (-) can be sent only once");
    }
    // -f and -n exclude each other, so at most one of them is set here; with neither, the policy
    // is to ask.
    options.replace =
        force ? ReplacePolicy::kForce : (noClobber ? ReplacePolicy::kNever : ReplacePolicy::kAsk);
    options.listFormat = json ? ListFormat::kJsonLines : ListFormat::kTable;
    parsed.options = std::move(options);
    return parsed;
}
