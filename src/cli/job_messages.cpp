/*
 * Builds the wording for a job's result as strings and prints nothing, so the caller chooses when
 * and where a text appears. The outcome selects the line, and for a failure the message id also
 * decides whether the input or the output is named. RunTally counts the same outcomes, and
 * TallyText puts the counts into words.
 */
#include "cli/job_messages.h"

#include "cli/slot_text.h"

namespace {

std::string Prefix(const std::string& file) {
    return std::string(kProgramName) + ": " + file + ": ";
}

// The file a failure concerns: the input for reading it, the output for writing.
const std::string& FileOfFailure(const ConversionJob& job, ConversionMessageId failure) {
    switch (failure) {
        case ConversionMessageId::kCannotCreate:
        case ConversionMessageId::kCannotWrite:
        case ConversionMessageId::kReplaceOutput:
        case ConversionMessageId::kConverted:
            return job.output;
        case ConversionMessageId::kInputNotFound:
        case ConversionMessageId::kCannotRead:
        case ConversionMessageId::kNoVoices:
            break;
    }
    // Also the answer for an id that the switch doesn't list.
    return job.input;
}

std::string ConvertedText(const ConversionJob& job, const JobResult& result) {
    const SlotCounts& counts = result.counts;
    std::string text = std::string(kProgramName) + ": " + job.input + " -> " + job.output + ": " +
                       std::to_string(counts.copied) + " copied, " +
                       std::to_string(counts.widened) + " widened, " +
                       std::to_string(counts.rebuilt) + " rebuilt, " +
                       std::to_string(counts.empty) + " empty\n";
    // Each affected slot adds a line of its own, so the report of one job can span several lines.
    // With `quiet` they are dropped along with the counts.
    for (const int32_t slot : result.wrongChecksumSlots) {
        text += Prefix(job.input) + WrongChecksumText(slot) + "\n";
    }
    return text;
}

}  // namespace

std::string JobReportText(const ConversionJob& job, const JobResult& result, bool quiet) {
    switch (result.outcome) {
        case JobOutcome::kConverted:
            return quiet ? std::string() : ConvertedText(job, result);
        case JobOutcome::kSkipped:
            return quiet ? std::string() : Prefix(job.output) + "exists, skipped\n";
        case JobOutcome::kNotReplaced:
            // Both forms are shown even with `quiet`, in keeping with RunTally, which counts an
            // output that was not replaced as failed.
            if (result.asked) {
                return Prefix(job.output) + "not replaced\n";
            }
            return Prefix(job.output) +
                   GetConversionMessage(ConversionMessageId::kReplaceOutput).text +
                   " Not replaced (no terminal to ask; -f replaces, -n skips)\n";
        case JobOutcome::kFailed:
            break;
        // Nothing is settled yet; the text for this state comes from ReplaceQuestionText.
        case JobOutcome::kAwaitingAnswer:
            return {};
    }
    // Has to come before `failure` is used: after an exception that field still holds its default,
    // kInputNotFound, and would name a false cause.
    if (!result.unexpected.empty()) {
        return Prefix(job.input) + result.unexpected + "\n";
    }
    std::string text =
        Prefix(FileOfFailure(job, result.failure)) + GetConversionMessage(result.failure).text;
    if (result.reason) {
        text += " (" + result.reason.message() + ")";
    }
    return text + "\n";
}

std::string ReplaceQuestionText(const ConversionJob& job) {
    return Prefix(job.output) + GetConversionMessage(ConversionMessageId::kReplaceOutput).text +
           " [y/N] ";
}

void RunTally::Add(JobOutcome outcome) {
    switch (outcome) {
        case JobOutcome::kConverted:
            ++converted;
            break;
        case JobOutcome::kSkipped:
            ++skipped;
            break;
        // A job should be added only once it is settled, since one still waiting for its answer
        // counts as failed.
        case JobOutcome::kFailed:
        case JobOutcome::kNotReplaced:
        case JobOutcome::kAwaitingAnswer:
            ++failed;
            break;
    }
}

// Failures are mentioned even when there are none: 3 converted, 0 failed and 2 skipped gives "3
// converted, 0 failed, 2 skipped", and without skips the last part is left out.
std::string TallyText(const RunTally& tally) {
    std::string text =
        std::to_string(tally.converted) + " converted, " + std::to_string(tally.failed) + " failed";
    if (tally.skipped > 0) {
        text += ", " + std::to_string(tally.skipped) + " skipped";
    }
    return text;
}
