#pragma once

// A whole run of tarrow-convert: the jobs converted, several at a time, and reported in the order
// they were given, one block of lines per finished job; the questions about existing outputs
// asked one by one; a progress bar and a closing tally. A request to stop (Ctrl-C) lets the jobs
// at hand finish and starts no more.

#include <istream>
#include <ostream>
#include <vector>

#include "cli/conversion_job.h"

struct BatchSettings {
    JobSettings job;
    bool quiet = false;
    int jobs = 1;              // jobs run at a time
    bool progressBar = false;  // standard error is a terminal
    int terminalWidth = 80;
};

// Runs every job and returns the exit status. Questions are read from `answers`; everything is
// shown on `err`.
int RunBatch(const std::vector<ConversionJob>& jobs, const BatchSettings& settings,
             const CMidiDevice& device, std::istream& answers, std::ostream& err);
