/*
 * Runs one conversion in a fixed order: check the paths, ask about replacing, read the bank, look
 * for a voice, open the output, convert, then write and commit. A step that fails ends the run
 * with its own outcome. The wait cursor and progress start only once the output is open, and both
 * ways out from there end them again.
 */
#include "convert/conversion_driver.h"

#include "convert/bank_reading.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

namespace {

constexpr const char* kProgressCaption = "Tarrow";
constexpr const char* kProgressText = "Converting...";
constexpr const char* kDoneText = "Done!";
constexpr int32_t kDoneDelayMs = 300;

// For failures before the wait cursor and progress start, so there is nothing to close; the counts
// stay zero.
ConversionResult Stop(CConversionUi& ui, ConversionMessageId message, ConversionOutcome outcome) {
    ui.ShowMessage(GetConversionMessage(message));
    return ConversionResult{outcome, {}};
}

}  // namespace

ConversionResult RunConversion(CConversionUi& ui, const CMidiDevice& device,
                               const std::string& inputPath, const std::string& outputPath) {
    if (inputPath.empty() || !platform::PathExists(inputPath)) {
        return Stop(ui, ConversionMessageId::kInputNotFound, ConversionOutcome::kInputNotFound);
    }
    // An answer other than kYes counts as a refusal, and the run ends before the input is read.
    if (platform::PathExists(outputPath) &&
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kReplaceOutput)) !=
            platform::MessageAnswer::kYes) {
        return ConversionResult{ConversionOutcome::kDeclined, {}};
    }

    BankRead bank = ReadBank(inputPath, device, false);
    if (bank.outcome != BankReadOutcome::kRead) {
        return Stop(ui, ConversionMessageId::kCannotRead, ConversionOutcome::kCannotRead);
    }
    // Tested before the output is opened, so a bank without voices ends without a temporary file.
    if (!HasAnyVoice(bank.messages)) {
        return Stop(ui, ConversionMessageId::kNoVoices, ConversionOutcome::kNoVoices);
    }

    platform::AtomicFileWriter output;
    if (!output.Open(outputPath)) {
        return Stop(ui, ConversionMessageId::kCannotCreate, ConversionOutcome::kCannotCreate);
    }

    ui.BeginWaitCursor();
    ui.OpenProgress();
    ui.SetRange(ans_layout::kSlotCount);
    ui.Show(kProgressCaption, kProgressText, 0);
    const AnsImage image = ConvertToAns(bank.messages, device, [&ui] {
        // Once the window is gone the steps are dropped but the conversion goes on: closing the
        // window does not cancel it.
        if (ui.IsRunning()) {
            ui.StepIt();
        }
    });
    // Commit runs only after a successful Write, so incomplete bytes are not put in place of an
    // old output.
    const bool written = output.Write(image.bytes.data(), image.bytes.size()) && output.Commit();
    bank.messages.Clear();

    if (!written) {
        output.Discard();
        ui.CloseProgress();
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kCannotWrite));
        ui.EndWaitCursor();
        return ConversionResult{ConversionOutcome::kCannotWrite, {}};
    }
    ui.Show(kProgressCaption, kDoneText, kDoneDelayMs);
    ui.ShowMessage(GetConversionMessage(ConversionMessageId::kConverted));
    ui.CloseProgress();
    ui.EndWaitCursor();
    return ConversionResult{ConversionOutcome::kConverted, image.counts};
}
