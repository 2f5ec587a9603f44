#include "cli/job_plan.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kAnsExtension = ".ans";

}  // namespace

bool HasAnsExtension(const std::string& path) {
    if (path.size() < kAnsExtension.size()) {
        return false;
    }
    return std::equal(kAnsExtension.begin(), kAnsExtension.end(),
                      path.end() - static_cast<long>(kAnsExtension.size()), [](char a, char b) {
                          return a == std::tolower(static_cast<unsigned char>(b));
                      });
}

bool PlanJobs(const std::vector<std::string>& arguments, const std::optional<std::string>& output,
              std::vector<ConversionJob>& jobs, std::string& error) {
    jobs.clear();
    if (arguments.empty()) {
        error = "no input file given";
        return false;
    }
    if (output.has_value()) {
        if (arguments.size() != 1) {
            error = "-o names the output of exactly one input";
            return false;
        }
        jobs.push_back({arguments[0], *output});
        return true;
    }
    if (arguments.size() == 2 && HasAnsExtension(arguments[1])) {
        jobs.push_back({arguments[0], arguments[1]});
        return true;
    }
    for (const std::string& input : arguments) {
        if (HasAnsExtension(input)) {
            error = input + ": an output file can only follow a single input";
            jobs.clear();
            return false;
        }
        std::string derived = DeriveOutputPath(input);
        if (derived == input) {
            error = input + ": the derived output would be the input itself; use -o";
            jobs.clear();
            return false;
        }
        jobs.push_back({input, std::move(derived)});
    }
    return true;
}
