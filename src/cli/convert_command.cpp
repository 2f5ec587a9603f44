#include "cli/convert_command.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/bank_listing.h"
#include "cli/cli_conversion_ui.h"
#include "cli/job_plan.h"
#include "convert/conversion_driver.h"

namespace {

struct CommandOptions {
    std::vector<std::string> arguments;
    std::optional<std::string> output;
    bool force = false;
    bool quiet = false;
    bool list = false;
};

void PrintSummary(std::ostream& err, const ConversionJob& job, const SlotCounts& counts) {
    err << kProgramName << ": " << job.input << " -> " << job.output << ": " << counts.copied
        << " copied, " << counts.widened << " widened, " << counts.rebuilt << " rebuilt, "
        << counts.empty << " empty\n";
}

int Convert(const std::vector<ConversionJob>& jobs, const CommandOptions& options,
            const CMidiDevice& device, const CommandStreams& streams) {
    CliUiSettings settings;
    settings.force = options.force;
    settings.quiet = options.quiet;
    settings.interactive = streams.inputIsTerminal && streams.errorIsTerminal;
    settings.progressBar = streams.errorIsTerminal && !options.quiet;
    int status = kExitSuccess;
    for (const ConversionJob& job : jobs) {
        CCliConversionUi ui(job, settings, streams.in, streams.err);
        const ConversionResult result = RunConversion(ui, device, job.input, job.output);
        if (result.outcome != ConversionOutcome::kConverted) {
            status = kExitFailure;
        } else if (!options.quiet) {
            PrintSummary(streams.err, job, result.counts);
        }
    }
    return status;
}

}  // namespace

int RunConvertCommand(int argc, const char* const* argv, const CMidiDevice& device,
                      const CommandStreams& streams) {
    CLI::App app(
        "Converts Yamaha PLG150-AN plugin bulk files (.w2b) into AN Expert Editor files (.ans).",
        kProgramName);
    app.footer(
        std::string("Forms:\n  ") + kProgramName + " [OPTIONS] INPUT.w2b [OUTPUT.ans]\n  " +
        kProgramName + " [OPTIONS] INPUT.w2b...   (each to INPUT.ans)\n  " + kProgramName +
        " --list INPUT.w2b...\n" +
        "Exit status: 0 when every file converted, 1 when any failed, 2 for a usage error.\n");
    CommandOptions options;
    app.set_version_flag("--version", kConverterVersion);
    app.add_option("files", options.arguments,
                   "Banks to convert, each to its name ending in .ans; or one bank and its output")
        ->required();
    app.add_option("-o,--output", options.output, "The output of the single input");
    app.add_flag("-f,--force", options.force, "Replace existing outputs without asking");
    app.add_flag("-q,--quiet", options.quiet, "Show nothing but errors");
    app.add_flag("--list", options.list,
                 "List what is in each bank and what each slot will become; convert nothing")
        ->excludes("--output");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, streams.out, streams.err);
        return code == 0 ? kExitSuccess : kExitUsage;
    }

    if (options.list) {
        int status = kExitSuccess;
        for (const std::string& path : options.arguments) {
            if (!ListBank(path, device, streams.out, streams.err)) {
                status = kExitFailure;
            }
        }
        return status;
    }
    std::vector<ConversionJob> jobs;
    std::string error;
    if (!PlanJobs(options.arguments, options.output, jobs, error)) {
        streams.err << kProgramName << ": " << error << '\n'
                    << "Run with --help for more information.\n";
        return kExitUsage;
    }
    return Convert(jobs, options, device, streams);
}
