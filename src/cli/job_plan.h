#pragma once

// Which output each input of the command line goes to.

#include <string>
#include <vector>

#include "cli/command_options.h"

struct ConversionJob {
    std::string input;   // a path, or "-" for standard input
    std::string output;  // a path, or "-" for standard output
};

struct JobPlan {
    std::vector<ConversionJob> jobs;
    std::string error;  // a usage error, when not empty
};

// True when the path ends in ".ans" in any case.
bool HasAnsExtension(const std::string& path);

// The jobs for the arguments and the -o and -d options. With one input, a last argument ending in
// .ans or "-" is its output; every other input goes to its derived output, beside it or in the
// output folder. A usage error for: no input, -o with other than one input, an .ans argument
// anywhere else, standard input given twice or without a named output, and two inputs with the
// same output.
JobPlan PlanJobs(const CommandOptions& options);
