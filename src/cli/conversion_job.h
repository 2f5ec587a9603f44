#pragma once

// One input of the command line converted into its output: read and check the input, convert
// it, write the new file beside its output, and put it in place, settling then with an output
// already there (replace, skip, or wait for the user's answer). The output's name is looked at
// only in that last step, once: looking names up while other threads add files to the same
// folder makes every thread wait for the folder.

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_options.h"
#include "cli/job_plan.h"
#include "convert/ans_conversion.h"
#include "convert/ans_writing.h"
#include "convert/conversion_ui.h"
#include "device/midi_device.h"

enum class JobOutcome {
    kConverted,       // the output holds the converted bank
    kSkipped,         // the output exists and -n keeps it
    kFailed,          // `failure` says why; nothing was written
    kNotReplaced,     // the output exists and was kept: no terminal to ask, or the answer No
    kAwaitingAnswer,  // the output exists: the new file waits in `pending` for a Yes
};

struct JobResult {
    JobOutcome outcome = JobOutcome::kFailed;
    ConversionMessageId failure = ConversionMessageId::kInputNotFound;
    std::error_code reason;  // the system's reason for the failure, when there is one
    bool asked = false;      // kNotReplaced: the user answered No
    std::string unexpected;  // kFailed by an exception: its text
    SlotCounts counts;
    std::vector<int32_t> wrongChecksumSlots;  // copied voices whose checksum is wrong
    std::unique_ptr<CPendingAnsFile> pending;
};

struct JobSettings {
    ReplacePolicy replace = ReplacePolicy::kAsk;
    bool canAsk = false;  // a question about an existing output can be answered
};

// What a worker keeps from one job to the next: the output image, so that its 236,430 bytes
// are allocated once per worker instead of once per bank.
struct JobWorkspace {
    AnsImage image;
};

// Runs the job up to its output in place, or up to the question about an existing output:
// replaced with -f, skipped with -n, waiting for the answer where one can be asked, and kept
// otherwise. Safe to call from several threads at once with the same device, each thread with a
// workspace of its own.
JobResult RunJob(const ConversionJob& job, const CMidiDevice& device, const JobSettings& settings,
                 JobWorkspace& workspace);

// RunJob with every exception turned into a kFailed result: running out of memory as a reading
// failure, anything else with the exception's text. A job must never end the program, whichever
// thread it runs on.
JobResult RunJobSafely(const ConversionJob& job, const CMidiDevice& device,
                       const JobSettings& settings, JobWorkspace& workspace);

// Places a kAwaitingAnswer job's new file after a Yes, replacing the output.
JobResult PlaceAnsweredJob(JobResult waiting);
