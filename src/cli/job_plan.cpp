/*
 * Decides where each input goes before any job runs. An output named on the command line is used
 * as it stands; otherwise one is derived for each input. The finished list is then searched for
 * outputs that coincide. A refusal carries its text and no jobs, and RunConvertCommand reports it
 * as a usage error.
 */
#include "cli/job_plan.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "convert/output_name.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kAnsExtension = ".ans";

JobPlan Refuse(std::string error) {
    return JobPlan{{}, std::move(error)};
}

// An empty result means that no output was named. PlanJobs has already made sure that -o comes
// with exactly one argument.
std::vector<ConversionJob> PairedJobs(const CommandOptions& options) {
    const std::vector<std::string>& arguments = options.arguments;
    if (options.output.has_value()) {
        return {{arguments[0], *options.output}};
    }
    // "a.w2b b.ans" and "a.w2b -" are an input and its output, while "a.w2b b.w2b" is two inputs.
    // With -d both arguments are inputs.
    if (arguments.size() == 2 && !options.outputFolder.has_value() &&
        (HasAnsExtension(arguments[1]) || IsStandardStream(arguments[1]))) {
        return {{arguments[0], arguments[1]}};
    }
    return {};
}

// The first two jobs that write the same file, by their outputs' paths as the system compares them.
std::string SharedOutputError(const std::vector<ConversionJob>& jobs) {
    // The pointers lead into `jobs`, which doesn't change while the map is in use.
    std::map<std::string, const ConversionJob*> byOutput;
    for (const ConversionJob& job : jobs) {
        if (IsStandardStream(job.output)) {
            continue;
        }
        // emplace leaves an existing entry alone, so on a clash `seen` is the earlier job.
        const auto [seen, added] = byOutput.emplace(platform::SameFileKey(job.output), &job);
        if (!added) {
            return job.output + ": " + seen->second->input + " and " + job.input +
                   " would both be written to this output";
        }
    }
    return {};
}

}  // namespace

bool HasAnsExtension(const std::string& path) {
    // Keeps the step back from the end of the path within the string.
    if (path.size() < kAnsExtension.size()) {
        return false;
    }
    return std::equal(kAnsExtension.begin(), kAnsExtension.end(),
                      path.end() - static_cast<long>(kAnsExtension.size()), [](char a, char b) {
                          // tolower is undefined for negative values, which a plain char can hold
                          // for bytes above 127; hence the cast.
                          return a == std::tolower(static_cast<unsigned char>(b));
                      });
}

JobPlan PlanJobs(const CommandOptions& options) {
    const std::vector<std::string>& arguments = options.arguments;
    if (arguments.empty()) {
        return Refuse("no input file given");
    }
    if (options.output.has_value() && arguments.size() != 1) {
        return Refuse("-o names the output of exactly one input");
    }
    JobPlan plan;
    plan.jobs = PairedJobs(options);
    if (plan.jobs.empty()) {
        for (const std::string& input : arguments) {
            // The name derived from bank.ans would be bank.ans again, the input itself.
            if (HasAnsExtension(input)) {
                return Refuse(input + ": an output file can only follow a single input");
            }
            if (IsStandardStream(input)) {
                return Refuse(
                    "standard input (-) has no name to derive an output from: name one with -o, "
                    "as a second argument, or - for standard output");
            }
            // With -d only the file name is kept: in/x.w2b becomes in/x.ans and then x.ans inside
            // the folder.
            const std::string derived = DeriveOutputPath(input);
            plan.jobs.push_back(
                {input, options.outputFolder.has_value()
                            ? PathInFolder(*options.outputFolder, FileNameOf(derived))
                            : derived});
        }
    }
    // Derived names can meet: a/x.w2b and b/x.w2b both become x.ans under -d.
    std::string error = SharedOutputError(plan.jobs);
    if (!error.empty()) {
        return Refuse(std::move(error));
    }
    return plan;
}
