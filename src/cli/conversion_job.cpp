/*
 * Takes one bank from its input to its output and describes the end in a JobResult. The new file
 * is first prepared in full and carried in `pending`; Place then tries to put it under the
 * output's name. When an output is already there, the result can go back with the file still
 * pending, and PlaceAnsweredJob finishes it after the user's Yes. Jobs share nothing here but the
 * device and, within one worker, the workspace.
 */
#include "cli/conversion_job.h"

#include <exception>
#include <new>

#include "cli/bank_source.h"
#include "convert/bank_report.h"
#include "platform/files.h"

namespace {

JobResult Failed(ConversionMessageId failure, std::error_code reason = {}) {
    JobResult result;
    result.outcome = JobOutcome::kFailed;
    result.failure = failure;
    result.reason = reason;
    return result;
}

JobResult WithOutcome(JobOutcome outcome) {
    JobResult result;
    result.outcome = outcome;
    return result;
}

// Any outcome other than kCannotCreate is reported as a failure to write.
JobResult FailedWrite(const AnsWrite& written) {
    return Failed(written.outcome == AnsWriteOutcome::kCannotCreate
                      ? ConversionMessageId::kCannotCreate
                      : ConversionMessageId::kCannotWrite,
                  written.error);
}

// Needs a result whose `pending` is set. When the output exists, the same result goes back with
// the file still in it, so that a second call can place it; after any other failure the pending
// object goes away together with `prepared`.
JobResult Place(JobResult prepared, platform::ExistingTarget existing) {
    const AnsWrite placed = prepared.pending->Place(existing);
    if (placed.outcome == AnsWriteOutcome::kWritten) {
        prepared.pending.reset();
        prepared.outcome = JobOutcome::kConverted;
        return prepared;
    }
    if (placed.outcome == AnsWriteOutcome::kExists) {
        prepared.outcome = JobOutcome::kAwaitingAnswer;
        return prepared;
    }
    return FailedWrite(placed);
}

}  // namespace

JobResult RunJob(const ConversionJob& job, const CMidiDevice& device, const JobSettings& settings,
                 JobWorkspace& workspace) {
    // Rerunning with -n over finished outputs reads nothing again.
    if (!IsStandardStream(job.output) && settings.replace == ReplacePolicy::kNever &&
        platform::PathExists(job.output)) {
        return WithOutcome(JobOutcome::kSkipped);
    }
    BankRead bank = ReadBankArgument(job.input, device, false);
    switch (bank.outcome) {
        case BankReadOutcome::kRead:
            break;
        case BankReadOutcome::kMissing:
            return Failed(ConversionMessageId::kInputNotFound, bank.error);
        case BankReadOutcome::kUnreadable:
            return Failed(ConversionMessageId::kCannotRead, bank.error);
    }
    // A file that reads well but holds no voice ends here, before any output is touched.
    if (!HasAnyVoice(bank.messages)) {
        return Failed(ConversionMessageId::kNoVoices);
    }
    ConvertToAns(bank.messages, device, workspace.image);
    const AnsImage& image = workspace.image;
    JobResult converted;
    converted.counts = image.counts;
    // A wrong checksum doesn't stop the conversion; the slots are only noted for the report.
    converted.wrongChecksumSlots = SlotsWithWrongChecksum(bank.messages);
    if (IsStandardStream(job.output)) {
        const AnsWrite written = WriteAnsToStandardOutput(image.bytes);
        if (written.outcome != AnsWriteOutcome::kWritten) {
            return FailedWrite(written);
        }
        converted.outcome = JobOutcome::kConverted;
        return converted;
    }
    converted.pending = std::make_unique<CPendingAnsFile>();
    const AnsWrite prepared = converted.pending->Prepare(job.output, image.bytes);
    if (prepared.outcome != AnsWriteOutcome::kWritten) {
        return FailedWrite(prepared);
    }
    // With -f there is nothing to settle, so the first attempt may replace.
    if (settings.replace == ReplacePolicy::kForce) {
        return Place(std::move(converted), platform::ExistingTarget::kReplace);
    }
    // This attempt leaves an existing output alone and thereby finds out whether there is one.
    // Only that case goes on below; a success or a write failure returns at once.
    JobResult placed = Place(std::move(converted), platform::ExistingTarget::kKeep);
    if (placed.outcome != JobOutcome::kAwaitingAnswer) {
        return placed;
    }
    // Reached when the output appeared after the check at the top. The fresh result leaves the
    // pending file behind, as no answer will come for it.
    if (settings.replace == ReplacePolicy::kNever) {
        return WithOutcome(JobOutcome::kSkipped);
    }
    // The move has to be spelled out: a conditional expression doesn't move a local by itself, and
    // a JobResult can't be copied because of its unique_ptr.
    return settings.canAsk ? std::move(placed) : WithOutcome(JobOutcome::kNotReplaced);
}

JobResult RunJobSafely(const ConversionJob& job, const CMidiDevice& device,
                       const JobSettings& settings, JobWorkspace& workspace) {
    try {
        return RunJob(job, device, settings, workspace);
    } catch (const std::bad_alloc&) {
        // A bank too big for the memory left: said as the reading failure it is.
        return Failed(ConversionMessageId::kCannotRead,
                      std::make_error_code(std::errc::not_enough_memory));
    } catch (const std::exception& error) {
        // A new JobResult already has the outcome kFailed, so the text is all that is added;
        // JobReportText shows it in place of `failure`.
        JobResult failed;
        failed.unexpected = error.what();
        return failed;
    } catch (...) {
        JobResult failed;
        failed.unexpected = "unexpected failure";
        return failed;
    }
}

JobResult PlaceAnsweredJob(JobResult waiting) {
    return Place(std::move(waiting), platform::ExistingTarget::kReplace);
}
