#pragma once

// Which output each input of the command line goes to.

#include <optional>
#include <string>
#include <vector>

#include "convert/output_name.h"

struct ConversionJob {
    std::string input;
    std::string output;
};

// True when the path ends in ".ans" in any case.
bool HasAnsExtension(const std::string& path);

// The jobs for the positional arguments and an explicit output. A last argument ending in .ans
// after exactly one input is that input's output; every other input goes to its derived output.
// False with `error` set for a usage error: an explicit output with other than one input, an .ans
// argument anywhere else, or an input whose derived output would be the input itself.
bool PlanJobs(const std::vector<std::string>& arguments, const std::optional<std::string>& output,
              std::vector<ConversionJob>& jobs, std::string& error);
