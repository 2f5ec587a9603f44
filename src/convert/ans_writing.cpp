#include "convert/ans_writing.h"

#include "platform/atomic_file.h"
#include "platform/standard_streams.h"

AnsWrite WriteAnsFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    platform::AtomicFileWriter output;
    if (!output.Open(path)) {
        return {AnsWriteOutcome::kCannotCreate, output.error()};
    }
    if (!output.Write(bytes.data(), bytes.size()) || !output.Commit()) {
        const std::error_code error = output.error();
        output.Discard();
        return {AnsWriteOutcome::kCannotWrite, error};
    }
    return {AnsWriteOutcome::kWritten, {}};
}

AnsWrite WriteAnsToStandardOutput(const std::vector<uint8_t>& bytes) {
    const std::error_code error = platform::WriteStandardOutput(bytes.data(), bytes.size());
    return {error ? AnsWriteOutcome::kCannotWrite : AnsWriteOutcome::kWritten, error};
}
