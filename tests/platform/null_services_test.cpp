/*
 * Calls the platform services while no backend is installed and checks that each answer is a
 * refusal or an empty result. The shell test puts an executable named xdg-open where a PATH search
 * would find it, then expects both ways of starting it to fail. The dialog test drives a real
 * Dialog subclass, then asks for files, a timer, a message box and MIDI devices.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "environment.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/midi.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "temp_folder.h"

namespace platform {
namespace {

// Writes to a control during initialization, so the dialog code has to work with a window that
// keeps no text.
class FilledDialog : public Dialog {
  public:
    explicit FilledDialog(const DialogTemplate& dialog) : Dialog(dialog, nullptr) {}

  protected:
    bool OnInitDialog() override {
        GetDlgItem(10)->SetText("filled");
        return true;
    }
};

TEST(NullServices, WithNothingInstalledNoLinkIsOpenedAndNoProgramStarted) {
    testing_support::TempFolder folder;
    const std::string record = folder.File("ran");
    const std::string opener = folder.File("xdg-open");
    testing_support::WriteText(opener, "#!/bin/sh\ntouch " + record + "\n");
    chmod(opener.c_str(), 0700);
    const std::string path = getenv("PATH");
    // PATH now holds nothing but the folder with the fake opener. The outcomes are stored first
    // and checked after PATH is back, so the later checks run in the normal environment.
    testing_support::SetVariable("PATH", folder.path().c_str());
    // The verdict is read at once, without polling: with no backend it must be there from the
    // start.
    const std::optional<ShellOutcome> opened =
        Shell().OpenLink("https://tarrow.example")->Verdict();
    const ShellOutcome started = Shell().StartProgram({"xdg-open", "https://tarrow.example"});
    testing_support::SetVariable("PATH", path.c_str());
    EXPECT_EQ(opened, ShellOutcome::kNoHandler);
    EXPECT_EQ(started, ShellOutcome::kProgramMissing);
    EXPECT_EQ(Shell().DefaultWebBrowser(), std::nullopt);
    EXPECT_NE(access(record.c_str(), F_OK), 0);
}

TEST(NullServices, WithNothingInstalledDialogsRunButShowAndAnswerNothing) {
    DialogTemplate dialog;
    dialog.id = 3;
    dialog.controls = {{.id = 10, .kind = ControlKind::kStaticText, .text = "label"}};
    FilledDialog filled(dialog);
    EXPECT_EQ(filled.DoModal(), kIdCancel);
    filled.Create();
    ASSERT_NE(filled.GetDlgItem(10), nullptr);
    // The control exists but keeps nothing: neither the template's "label" nor the "filled" of
    // OnInitDialog can be read back.
    EXPECT_EQ(filled.GetDlgItem(10)->GetText(), "");
    EXPECT_FALSE(filled.window()->IsVisible());

    EXPECT_EQ(Ui().OpenFileDialog(nullptr, {}), std::nullopt);
    EXPECT_EQ(Ui().SaveFileDialog(nullptr, {}), std::nullopt);
    bool fired = false;
    const TimerId timer = Ui().SetTimer(1, [&fired](TimerId) { fired = true; });
    Ui().Wait(5);
    // Zero is the id of no timer, so the callback stays silent during the wait and killing that id
    // reports false.
    EXPECT_EQ(timer, 0u);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(Ui().KillTimer(timer));

    EXPECT_EQ(MessageBoxes().Show(nullptr, "Replace?", "Convert", MessageIcon::kQuestion,
                                  MessageButtons::kYesNo),
              MessageAnswer::kNo);
    EXPECT_EQ(Midi().OutDeviceCount(), 0u);
}

}  // namespace
}  // namespace platform
