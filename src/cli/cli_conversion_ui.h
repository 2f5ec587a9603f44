#pragma once

// The conversion shown on the command line: messages on standard error, prefixed with the program
// name and the file they concern, the replace question asked on a terminal, and a progress bar.

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/job_plan.h"
#include "cli/terminal_progress.h"
#include "convert/conversion_ui.h"

inline constexpr const char* kProgramName = "tarrow-convert";

struct CliUiSettings {
    bool force = false;        // replace an existing output without asking
    bool quiet = false;        // show errors only
    bool interactive = false;  // the replace question can be asked (a terminal both ways)
    bool progressBar = false;  // draw the bar (standard error is a terminal, not quiet)
};

class CCliConversionUi : public CConversionUi {
  public:
    // Borrows the streams for its whole life.
    CCliConversionUi(const ConversionJob& job, const CliUiSettings& settings, std::istream& answers,
                     std::ostream& err);

    platform::MessageAnswer ShowMessage(const ConversionMessage& message) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void OpenProgress() override {}
    void CloseProgress() override;
    void SetRange(int32_t steps) override;
    void Show(const std::string& caption, const std::string& text, int32_t delayMs) override;
    bool IsRunning() override;
    void StepIt() override;

  private:
    platform::MessageAnswer AskToReplace(const ConversionMessage& message);
    // "tarrow-convert: <file>: "
    std::ostream& Prefixed(const std::string& file);

    ConversionJob job_;
    CliUiSettings settings_;
    std::istream& answers_;
    std::ostream& err_;
    std::optional<CTerminalProgress> progress_;
};
