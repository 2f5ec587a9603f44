#include "cli/conversion_job.h"

#include "convert/ans_writing.h"
#include "convert/bank_reading.h"
#include "convert/bank_report.h"
#include "platform/files.h"
#include "platform/standard_streams.h"

namespace {

bool IsStandardStream(const std::string& path) {
    return path == kStandardStreamName;
}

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

BankRead ReadInput(const std::string& input, const CMidiDevice& device) {
    if (IsStandardStream(input)) {
        return ParseBank(
            platform::ReadStandardInputFrom(ans_layout::kW2bHeaderSize,
                                            static_cast<std::size_t>(CByteBuffer::kMaxFileSize)),
            device, false);
    }
    return ReadBank(input, device, false);
}

JobResult Write(const ConversionJob& job, JobResult converted) {
    const AnsWrite written = IsStandardStream(job.output)
                                 ? WriteAnsToStandardOutput(converted.image)
                                 : WriteAnsFile(job.output, converted.image);
    converted.image.clear();
    converted.image.shrink_to_fit();
    if (written.outcome == AnsWriteOutcome::kWritten) {
        converted.outcome = JobOutcome::kConverted;
        return converted;
    }
    return Failed(written.outcome == AnsWriteOutcome::kCannotCreate
                      ? ConversionMessageId::kCannotCreate
                      : ConversionMessageId::kCannotWrite,
                  written.error);
}

}  // namespace

JobResult RunJob(const ConversionJob& job, const CMidiDevice& device, const JobSettings& settings) {
    const bool toFile = !IsStandardStream(job.output);
    if (toFile && settings.replace == ReplacePolicy::kNever && platform::PathExists(job.output)) {
        return WithOutcome(JobOutcome::kSkipped);
    }
    BankRead bank = ReadInput(job.input, device);
    switch (bank.outcome) {
        case BankReadOutcome::kRead:
            break;
        case BankReadOutcome::kMissing:
            return Failed(ConversionMessageId::kInputNotFound, bank.error);
        case BankReadOutcome::kUnreadable:
            return Failed(ConversionMessageId::kCannotRead, bank.error);
    }
    if (!HasAnyVoice(bank.messages)) {
        return Failed(ConversionMessageId::kNoVoices);
    }
    AnsImage image = ConvertToAns(bank.messages, device);
    JobResult converted;
    converted.counts = image.counts;
    converted.wrongChecksumSlots = SlotsWithWrongChecksum(bank.messages);
    converted.image = std::move(image.bytes);

    if (toFile && settings.replace != ReplacePolicy::kForce && platform::PathExists(job.output)) {
        if (settings.replace == ReplacePolicy::kNever) {
            return WithOutcome(JobOutcome::kSkipped);
        }
        if (!settings.canAsk) {
            return WithOutcome(JobOutcome::kNotReplaced);
        }
        converted.outcome = JobOutcome::kAwaitingAnswer;
        return converted;
    }
    return Write(job, std::move(converted));
}

JobResult WriteAnsweredJob(const ConversionJob& job, JobResult waiting) {
    return Write(job, std::move(waiting));
}
