/*
 * Prepare opens the writer on the path and hands it all the bytes; Place then commits them, so a
 * successful Prepare has to come first. Both turn the writer's error into an AnsWriteOutcome. A
 * kWritten from Prepare means only that the writer took the bytes, not that the output is in
 * place.
 */
#include "convert/ans_writing.h"

#include "platform/file_error.h"
#include "platform/standard_streams.h"

AnsWrite CPendingAnsFile::Prepare(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!writer_.Open(path, platform::TargetCheck::kAtCommit)) {
        return {AnsWriteOutcome::kCannotCreate, writer_.error()};
    }
    if (!writer_.Write(bytes.data(), bytes.size())) {
        // The error is taken before Discard, so the result holds the reason of the failed write
        // whatever Discard does to the writer.
        const std::error_code error = writer_.error();
        writer_.Discard();
        return {AnsWriteOutcome::kCannotWrite, error};
    }
    return {AnsWriteOutcome::kWritten, {}};
}

AnsWrite CPendingAnsFile::Place(platform::ExistingTarget existing) {
    if (writer_.Commit(existing)) {
        return {AnsWriteOutcome::kWritten, {}};
    }
    const std::error_code error = writer_.error();
    // Only with kKeep does file_exists become kExists; with another choice the same error ends as
    // kCannotWrite.
    if (error == std::errc::file_exists && existing == platform::ExistingTarget::kKeep) {
        return {AnsWriteOutcome::kExists, error};
    }
    // Found only now: the output names a folder or another thing that no file can replace.
    const bool noFile = error == std::errc::is_a_directory ||
                        error == make_error_code(platform::FileError::kNotRegularFile);
    return {noFile ? AnsWriteOutcome::kCannotCreate : AnsWriteOutcome::kCannotWrite, error};
}

AnsWrite WriteAnsToStandardOutput(const std::vector<uint8_t>& bytes) {
    const std::error_code error = platform::WriteStandardOutput(bytes.data(), bytes.size());
    return {error ? AnsWriteOutcome::kCannotWrite : AnsWriteOutcome::kWritten, error};
}
