/*
 * Checks what the command-line front end of a conversion writes to its error stream and how it
 * answers the replace question. String streams stand in for the terminal, so typed input and the
 * full output can be compared exactly. The settings decide whether it asks, stays quiet or draws a
 * progress bar.
 */
#include "cli/cli_conversion_ui.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using platform::MessageAnswer;

const ConversionJob kJob{"in.w2b", "out.ans"};

// Builds a new front end and new streams for each call, so `shown` holds the text of that call
// alone.
MessageAnswer AskReplace(const CliUiSettings& settings, const std::string& typed,
                         std::string& shown) {
    std::istringstream in(typed);
    std::ostringstream err;
    CCliConversionUi ui(kJob, settings, in, err);
    const MessageAnswer answer =
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kReplaceOutput));
    shown = err.str();
    return answer;
}

TEST(CliConversionUi, AsksToReplaceOnlyOnATerminal) {
    std::string shown;
    CliUiSettings settings;
    // The typed "y" must not count here, because without a terminal nothing is asked.
    EXPECT_EQ(AskReplace(settings, "y\n", shown), MessageAnswer::kNo);
    EXPECT_EQ(shown,
              "tarrow-convert: out.ans: Output file exists! Replace? Not replaced (no terminal to "
              "ask; -f replaces)\n");

    settings.interactive = true;
    // A leading blank and a capital letter still make a yes; an empty line or the end of input
    // means no.
    EXPECT_EQ(AskReplace(settings, " Yes\n", shown), MessageAnswer::kYes);
    EXPECT_EQ(shown, "tarrow-convert: out.ans: Output file exists! Replace? [y/N] ");
    EXPECT_EQ(AskReplace(settings, "\n", shown), MessageAnswer::kNo);
    EXPECT_EQ(AskReplace(settings, "", shown), MessageAnswer::kNo);

    // `interactive` is still set, so this also shows that force wins over asking and prints
    // nothing.
    settings.force = true;
    EXPECT_EQ(AskReplace(settings, "", shown), MessageAnswer::kYes);
    EXPECT_EQ(shown, "");
}

TEST(CliConversionUi, PrefixesMessagesWithTheFileTheyConcern) {
    for (bool quiet : {false, true}) {
        std::istringstream in;
        std::ostringstream err;
        CliUiSettings settings;
        settings.quiet = quiet;
        CCliConversionUi ui(kJob, settings, in, err);
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kNoVoices));
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kCannotWrite));
        ui.ShowMessage(GetConversionMessage(ConversionMessageId::kConverted));
        std::string expected =
            "tarrow-convert: in.w2b: No voices found in W2B file!\n"
            "tarrow-convert: out.ans: Cannot write ANS file!\n";
        // Quiet drops the success message but keeps both errors.
        if (!quiet) {
            expected += "tarrow-convert: out.ans: ANS file was generated successfully!\n";
        }
        EXPECT_EQ(err.str(), expected);
    }
}

TEST(CliConversionUi, DrawsTheProgressStepsWithoutWaiting) {
    std::istringstream in;
    std::ostringstream err;
    CliUiSettings settings;
    settings.progressBar = true;
    CCliConversionUi ui(kJob, settings, in, err);
    ui.OpenProgress();
    ui.SetRange(4);
    EXPECT_FALSE(ui.IsRunning());
    ui.Show("Tarrow", "Converting...", 0);
    EXPECT_TRUE(ui.IsRunning());
    ui.StepIt();
    ui.StepIt();
    // Only two of four steps were made, yet "Done!" fills the bar to 4/4.
    ui.Show("Tarrow", "Done!", 300);
    EXPECT_FALSE(ui.IsRunning());
    ui.CloseProgress();
    const std::string bar = "                                        ";
    // The bar is 40 wide, so one step of four adds 10 marks. "\r" goes back without erasing, so
    // "Done!" is padded with eight blanks to the 13 characters of "Converting...".
    EXPECT_EQ(err.str(), "\r[" + bar + "] 0/4 Converting..." +  //
                             "\r[" + std::string(10, '#') + bar.substr(10) + "] 1/4 Converting..." +
                             "\r[" + std::string(20, '#') + bar.substr(20) + "] 2/4 Converting..." +
                             "\r[" + std::string(40, '#') + "] 4/4 Done!        \n");
}

}  // namespace
