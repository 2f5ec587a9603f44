/*
 * Answers the conversion's messages on a command line. Each message is written to the error stream
 * behind the program name and the file it concerns, and the replace question alone can return
 * something other than kOk. The progress calls are passed to the bar if one was made and do
 * nothing otherwise, so the conversion need not know whether there is a bar.
 */
#include "cli/cli_conversion_ui.h"

namespace {

// The first character after blanks decides, so an empty line takes the default shown in [y/N],
// which is no.
bool IsYes(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && (line[first] == 'y' || line[first] == 'Y');
}

}  // namespace

CCliConversionUi::CCliConversionUi(const ConversionJob& job, const CliUiSettings& settings,
                                   std::istream& answers, std::ostream& err)
    : job_(job), settings_(settings), answers_(answers), err_(err) {
    if (settings_.progressBar) {
        progress_.emplace(err_);
    }
}

std::ostream& CCliConversionUi::Prefixed(const std::string& file) {
    return err_ << kProgramName << ": " << file << ": ";
}

platform::MessageAnswer CCliConversionUi::ShowMessage(const ConversionMessage& message) {
    switch (message.id) {
        case ConversionMessageId::kReplaceOutput:
            return AskToReplace(message);
        case ConversionMessageId::kConverted:
            // Quiet drops the success line only; the failures below are shown regardless.
            if (!settings_.quiet) {
                Prefixed(job_.output) << message.text << '\n';
            }
            break;
        // These three concern the input and name it; the two after them name the output.
        case ConversionMessageId::kInputNotFound:
        case ConversionMessageId::kCannotRead:
        case ConversionMessageId::kNoVoices:
            Prefixed(job_.input) << message.text << '\n';
            break;
        case ConversionMessageId::kCannotCreate:
        case ConversionMessageId::kCannotWrite:
            Prefixed(job_.output) << message.text << '\n';
            break;
    }
    err_.flush();
    return platform::MessageAnswer::kOk;
}

platform::MessageAnswer CCliConversionUi::AskToReplace(const ConversionMessage& message) {
    // Force is looked at first, so it also replaces where nobody can be asked.
    if (settings_.force) {
        return platform::MessageAnswer::kYes;
    }
    // Without a terminal the answer is no, and no input is read, so a script cannot hang here.
    if (!settings_.interactive) {
        Prefixed(job_.output) << message.text
                              << " Not replaced (no terminal to ask; -f replaces)\n";
        err_.flush();
        return platform::MessageAnswer::kNo;
    }
    Prefixed(job_.output) << message.text << " [y/N] ";
    err_.flush();
    std::string line;
    // The end of input counts as no, like any other answer that is not a yes.
    if (!std::getline(answers_, line) || !IsYes(line)) {
        Prefixed(job_.output) << "not replaced\n";
        err_.flush();
        return platform::MessageAnswer::kNo;
    }
    return platform::MessageAnswer::kYes;
}

void CCliConversionUi::CloseProgress() {
    if (progress_) {
        progress_->Close();
    }
}

void CCliConversionUi::SetRange(int32_t steps) {
    if (progress_) {
        progress_->SetRange(steps);
    }
}

void CCliConversionUi::Show(const std::string&, const std::string& text, int32_t delayMs) {
    if (progress_) {
        progress_->Show(text, delayMs);
    }
}

// False when there is no bar.
bool CCliConversionUi::IsRunning() {
    return progress_ && progress_->IsRunning();
}

void CCliConversionUi::StepIt() {
    if (progress_) {
        progress_->StepIt();
    }
}
