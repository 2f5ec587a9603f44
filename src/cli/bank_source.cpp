/*
 * Chooses where a bank comes from: standard input is read and its bytes parsed, a file goes
 * through ReadBank, and callers get a BankRead either way.
 */
#include "cli/bank_source.h"

#include "cli/command_options.h"
#include "convert/ans_layout.h"
#include "platform/standard_streams.h"

BankRead ReadBankArgument(const std::string& argument, const CMidiDevice& device, bool keepAll) {
    if (IsStandardStream(argument)) {
        return ParseBank(
            platform::ReadStandardInputFrom(ans_layout::kW2bHeaderSize,
                                            static_cast<std::size_t>(CByteBuffer::kMaxFileSize)),
            device, keepAll);
    }
    return ReadBank(argument, device, keepAll);
}
