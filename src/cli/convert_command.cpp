/*
 * Runs the command on files, either listing banks or converting them. A listing takes the files
 * one after another and carries on past a failure, which it remembers in the exit status. A
 * conversion is planned and checked as a whole first, so a usage error, a terminal in place of a
 * pipe or an unusable folder ends the run before any job starts; RunBatch then does the work and
 * supplies the exit status.
 */
#include "cli/convert_command.h"

#include <string>
#include <vector>

#include "cli/bank_listing.h"
#include "cli/bank_source.h"
#include "cli/batch_run.h"
#include "cli/job_plan.h"
#include "convert/ans_layout.h"
#include "platform/files.h"

namespace {

constexpr const char* kInputIsTerminal =
    "standard input is a terminal; send the bank through a pipe or a file";

void PrintFailure(std::ostream& err, const std::string& file, const std::string& text,
                  std::error_code reason = {}) {
    // An error code of zero counts as no reason and leaves out the brackets: "tarrow-convert:
    // a.w2b: text" as against "tarrow-convert: a.w2b: text (reason)".
    err << kProgramName << ": " << file << ": " << text;
    if (reason) {
        err << " (" << reason.message() << ")";
    }
    err << '\n';
}

bool ListOne(const std::string& file, const CommandOptions& options, const CMidiDevice& device,
             const CommandStreams& streams) {
    // Without this the program would sit waiting for a bank to be typed in.
    if (IsStandardStream(file) && streams.inputIsTerminal) {
        PrintFailure(streams.err, file, kInputIsTerminal);
        return false;
    }
    const BankRead bank = ReadBankArgument(file, device, true);
    // The messages are searched for voices only after a read that succeeded.
    std::optional<ConversionMessageId> failure;
    if (bank.outcome == BankReadOutcome::kMissing) {
        failure = ConversionMessageId::kInputNotFound;
    } else if (bank.outcome == BankReadOutcome::kUnreadable) {
        failure = ConversionMessageId::kCannotRead;
    } else if (!HasAnyVoice(bank.messages)) {
        failure = ConversionMessageId::kNoVoices;
    }
    if (failure) {
        const char* text = GetConversionMessage(*failure).text;
        PrintFailure(streams.err, file, text, bank.error);
        // The line on the error stream is for the user; the JSON object tells a program reading
        // the output which file failed and why.
        if (options.listFormat == ListFormat::kJsonLines) {
            PrintListingError(file, text, bank.error ? bank.error.message() : std::string(),
                              streams.out);
        }
        return false;
    }
    PrintBankListing(file, ReportBank(bank.messages, ans_layout::kW2bHeaderSize),
                     options.listFormat, streams.out);
    return true;
}

int List(const CommandOptions& options, const CMidiDevice& device, const CommandStreams& streams) {
    int status = kExitSuccess;
    bool first = true;
    for (const std::string& file : options.arguments) {
        // Tables are set apart by a blank line. JSON Lines gets none, since each line there has to
        // be an object.
        if (!first && options.listFormat == ListFormat::kTable) {
            streams.out << '\n';
        }
        first = false;
        if (!ListOne(file, options, device, streams)) {
            status = kExitFailure;
        }
    }
    streams.out.flush();
    return status;
}

// Problems with the standard streams or the output folder that stop the run before it starts.
bool CheckStreamsAndFolder(const CommandOptions& options, const std::vector<ConversionJob>& jobs,
                           const CommandStreams& streams) {
    for (const ConversionJob& job : jobs) {
        if (IsStandardStream(job.input) && streams.inputIsTerminal) {
            PrintFailure(streams.err, job.input, kInputIsTerminal);
            return false;
        }
        if (IsStandardStream(job.output) && streams.outputIsTerminal) {
            PrintFailure(streams.err, job.output,
                         "standard output is a terminal; send the ANS file to a pipe or a file");
            return false;
        }
    }
    // Tested once for the whole run; otherwise each job would fail separately for the same reason.
    if (options.outputFolder) {
        if (const std::error_code error = platform::FolderError(*options.outputFolder)) {
            PrintFailure(streams.err, *options.outputFolder, "cannot put outputs there", error);
            return false;
        }
    }
    return true;
}

}  // namespace

int RunConvertCommand(const CommandOptions& options, const CMidiDevice& device,
                      const CommandStreams& streams) {
    // Comes before the plan because a listing has no outputs: two banks that would share an output
    // name, or a file named .ans, are no reason to refuse it.
    if (options.list) {
        return List(options, device, streams);
    }
    const JobPlan plan = PlanJobs(options);
    if (!plan.error.empty()) {
        PrintUsageError(streams.err, plan.error);
        return kExitUsage;
    }
    if (!CheckStreamsAndFolder(options, plan.jobs, streams)) {
        // Status 1 and not 2: the arguments fit together, but the streams or the folder can't
        // serve them.
        return kExitFailure;
    }
    BatchSettings settings;
    settings.job.replace = options.replace;
    // The question is written to the error stream and the answer read from the input, so both must
    // be terminals. With a bank piped in, an existing output is kept and the job ends as not
    // replaced.
    settings.job.canAsk = streams.inputIsTerminal && streams.errorIsTerminal;
    settings.quiet = options.quiet;
    // Without -j on 8 processors this gives 8; with -j 2 it gives 2.
    settings.jobs = options.jobs > 0 ? options.jobs : streams.processors;
    settings.progressBar = streams.errorIsTerminal && !options.quiet;
    settings.terminalWidth = streams.errorWidth;
    return RunBatch(plan.jobs, settings, device, streams.in, streams.err);
}
