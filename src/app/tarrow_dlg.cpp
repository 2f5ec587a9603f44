/*
 * Connects the main dialog's buttons to file selection, conversion and the About box. The two path
 * members are the working state: browsing sets them and copies them to the edit fields, and
 * converting first reads the fields back before handing the paths and the device to the
 * conversion.
 */
#include "app/tarrow_dlg.h"

#include "app/app_base.h"
#include "app/dialog_conversion_ui.h"
#include "app/resource.h"
#include "app/tarrow_dlg_template.h"
#include "convert/conversion_driver.h"
#include "convert/output_name.h"
#include "platform/ui.h"

namespace {

platform::FileDialogRequest InputFileRequest() {
    platform::FileDialogRequest request;
    request.title = "Select a plugin bulk file";
    request.filter = "Plugin Bulk Files (*.w2b)|*.w2b||";
    request.defaultExtension = "w2b";
    request.mustExist = true;
    request.hideReadOnly = true;
    return request;
}

// Unlike the input request, this one doesn't demand an existing file, since the output is normally
// new.
platform::FileDialogRequest OutputFileRequest() {
    platform::FileDialogRequest request;
    request.title = "Chose output file name";
    request.filter = "AN Expert Editor Files (*.ans)|*.ans||";
    request.defaultExtension = "ans";
    request.hideReadOnly = true;
    return request;
}

}  // namespace

CTarrowDlg::CTarrowDlg(platform::Window* parent)
    : platform::Dialog(MainDialogTemplate(), parent),
      icon(platform::FindImage(resource::kIconMain)) {}

bool CTarrowDlg::OnInitDialog() {
    window()->SetIcon(resource::kIconMain);
    return true;
}

void CTarrowDlg::OnButton(int id) {
    switch (id) {
        case resource::kButtonBrowseInput:
            OnBrowseInput();
            break;
        case resource::kButtonBrowseOutput:
            OnBrowseOutput();
            break;
        case resource::kButtonConvert:
            OnConvert();
            break;
        case resource::kButtonAbout:
            OnAbout();
            break;
        default:
            break;
    }
}

// Copies both paths or neither: if one of the edit controls is missing, fields and members stay as
// they were.
void CTarrowDlg::UpdateData(bool fromFields) {
    platform::Control* input = GetDlgItem(resource::kEditInput);
    platform::Control* output = GetDlgItem(resource::kEditOutput);
    if (input == nullptr || output == nullptr) {
        return;
    }
    if (fromFields) {
        inputPath = input->GetText();
        outputPath = output->GetText();
    } else {
        input->SetText(inputPath);
        output->SetText(outputPath);
    }
}

void CTarrowDlg::OnBrowseInput() {
    const std::optional<std::string> chosen =
        platform::Ui().OpenFileDialog(window(), InputFileRequest());
    // Cancelling the file dialog leaves both paths and both fields untouched.
    if (!chosen) {
        return;
    }
    inputPath = *chosen;
    // A new input replaces any output name chosen or typed before.
    outputPath = DeriveDialogOutputPath(inputPath);
    UpdateData(false);
}

void CTarrowDlg::OnBrowseOutput() {
    const std::optional<std::string> chosen =
        platform::Ui().SaveFileDialog(window(), OutputFileRequest());
    if (!chosen) {
        return;
    }
    outputPath = *chosen;
    // This rewrites the input field too, which is harmless because that field is read-only and
    // already shows `inputPath`.
    UpdateData(false);
}

void CTarrowDlg::OnConvert() {
    // The output name may have been typed, and typing doesn't update `outputPath`; without this
    // call the conversion would use the old name.
    UpdateData(true);
    CDialogConversionUi ui(window(), platform::Ui(), platform::MessageBoxes());
    RunConversion(ui, device, inputPath, outputPath);
}

void CTarrowDlg::OnAbout() {
    if (CAppBase* application = CAppBase::Current()) {
        application->ShowAbout();
    }
}
