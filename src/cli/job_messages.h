#pragma once

// The lines tarrow-convert writes about a job: each names its file, and a failure ends with the
// system's reason after the program's own text.

#include <string>

#include "cli/conversion_job.h"

// What to show about a finished job; with `quiet` only its failure.
std::string JobReportText(const ConversionJob& job, const JobResult& result, bool quiet);

// The question about the job's existing output, without a line end.
std::string ReplaceQuestionText(const ConversionJob& job);

struct RunTally {
    int32_t converted = 0;
    int32_t failed = 0;
    int32_t skipped = 0;

    void Add(JobOutcome outcome);
};

// "N converted, M failed" and ", K skipped" when any were skipped.
std::string TallyText(const RunTally& tally);
