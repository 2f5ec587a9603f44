#include "convert/conversion_driver.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "sysex/sysex_message_list.h"

namespace {

constexpr const char* kProgressCaption = "Tarrow";
constexpr const char* kProgressText = "Converting...";
constexpr const char* kDoneText = "Done!";
constexpr int32_t kDoneDelayMs = 300;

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
    if (platform::PathExists(outputPath) &&
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kReplaceOutput)) !=
            platform::MessageAnswer::kYes) {
        return ConversionResult{ConversionOutcome::kDeclined, {}};
    }

    CSysExMessageList list;
    const CByteBuffer::LoadResult loaded =
        list.LoadFromFile(inputPath, device, ans_layout::kW2bHeaderSize, false);
    if (loaded == CByteBuffer::LoadResult::kMissing ||
        loaded == CByteBuffer::LoadResult::kUnreadable) {
        return Stop(ui, ConversionMessageId::kCannotRead, ConversionOutcome::kCannotRead);
    }
    const SlotRecords records = FindSlotRecords(list);
    const bool anyVoice = std::any_of(records.begin(), records.end(), [](const CSysExMessage* r) {
        return PlanSlot(r) != SlotFate::kEmpty;
    });
    if (!anyVoice) {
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
    const AnsImage image = ConvertToAns(list, device, [&ui] {
        if (ui.IsRunning()) {
            ui.StepIt();
        }
    });
    const bool written = output.Write(image.bytes.data(), image.bytes.size()) && output.Commit();
    list.Clear();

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
