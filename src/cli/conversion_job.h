#pragma once

// One input of the command line converted into its output: read and check the input first, then
// settle an existing output (skip, replace, or wait for the user's answer), then write.

#include <cstdint>
#include <system_error>
#include <vector>

#include "cli/command_options.h"
#include "cli/job_plan.h"
#include "convert/ans_conversion.h"
#include "convert/conversion_ui.h"
#include "device/midi_device.h"

enum class JobOutcome {
    kConverted,       // the output holds the converted bank
    kSkipped,         // the output exists and -n keeps it
    kFailed,          // `failure` says why; nothing was written
    kNotReplaced,     // the output exists and was kept: no terminal to ask, or the answer No
    kAwaitingAnswer,  // the output exists: the converted file waits in `image` for a Yes
};

struct JobResult {
    JobOutcome outcome = JobOutcome::kFailed;
    ConversionMessageId failure = ConversionMessageId::kInputNotFound;
    std::error_code reason;  // the system's reason for the failure, when there is one
    bool asked = false;      // kNotReplaced: the user answered No
    SlotCounts counts;
    std::vector<int32_t> wrongChecksumSlots;  // copied voices whose checksum is wrong
    std::vector<uint8_t> image;
};

struct JobSettings {
    ReplacePolicy replace = ReplacePolicy::kAsk;
    bool canAsk = false;  // a question about an existing output can be answered
};

// Runs the job up to writing its output, or up to the question about an existing one.
// Safe to call from several threads at once with the same device.
JobResult RunJob(const ConversionJob& job, const CMidiDevice& device, const JobSettings& settings);

// Writes the output of a job that waited for the answer, now Yes.
JobResult WriteAnsweredJob(const ConversionJob& job, JobResult waiting);
