/*
 * Drives the conversion dialog through scripted windows, file dialogs and message boxes, and
 * checks what the user would see as well as the bytes that reach the disk. The fixture installs
 * the scripted back ends before it creates the dialog. A test then fills the two path fields,
 * through a queued file dialog answer or by writing into the controls, and presses Convert. The
 * recorded message boxes, the output file and the state of the main window tell the outcome. What
 * exists just while a box is up is sampled by a callback that runs before the box is answered.
 */
#include "app/tarrow_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/tarrow_images.h"
#include "bank_fixture.h"
#include "platform/message_box_scripted.h"
#include "platform/ui_scripted.h"
#include "temp_folder.h"

namespace {

using bank_fixture::Bytes;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::ScriptedWindow;

// Message boxes that also let a test look at the windows while a box is up.
class InspectingMessageBoxes : public platform::ScriptedMessageBoxes {
  public:
    std::function<void()> whileShown;
    MessageAnswer Show(platform::Window* owner, const std::string& text, const std::string& caption,
                       MessageIcon icon, MessageButtons buttons) override {
        // Calling an empty std::function throws, so tests that set no callback need this check.
        if (whileShown) {
            whileShown();
        }
        return ScriptedMessageBoxes::Show(owner, text, caption, icon, buttons);
    }
};

// TwoVoiceAns repeats the arguments used here, (1832, 1) for slot 0 and (296, 2) for slot 1;
// change both together or the byte comparison fails.
Bytes Voice(int slot, std::size_t size) {
    return bank_fixture::VoiceDump(slot, bank_fixture::VoiceData(size, slot + 1));
}

// A bank of a long voice in slot 0 and a short one in slot 1; the other slots stay empty.
Bytes TwoVoiceBank() {
    return bank_fixture::W2bFile({Voice(0, 1832), Voice(1, 296)});
}

// The expected file has an entry for each of the 128 slots: slot 0 rebuilt, slot 1 widened, and
// 126 empty ones for slots 2 to 127.
Bytes TwoVoiceAns() {
    std::vector<Bytes> slots;
    slots.push_back(bank_fixture::ExpectedRebuilt(0, bank_fixture::VoiceData(1832, 1)));
    slots.push_back(bank_fixture::ExpectedWidened(1, bank_fixture::VoiceData(296, 2)));
    for (int slot = 2; slot < 128; ++slot) {
        slots.push_back(bank_fixture::ExpectedEmpty(slot));
    }
    return bank_fixture::ExpectedAnsFile(slots);
}

class TarrowDlgTest : public ::testing::Test {
  protected:
    // The doubles go in before Create, so that the dialog's window is a ScriptedWindow, which the
    // cast in Main relies on.
    TarrowDlgTest() {
        platform::InstallUi(&ui);
        platform::InstallMessageBoxes(&boxes);
        RegisterTarrowImages();
        dialog.Create();
    }
    // The window is destroyed while the doubles are still installed. The global pointers are then
    // cleared, because ui and boxes die right after this body.
    ~TarrowDlgTest() override {
        dialog.DestroyWindow();
        platform::InstallMessageBoxes(nullptr);
        platform::InstallUi(nullptr);
    }

    ScriptedWindow& Main() { return static_cast<ScriptedWindow&>(*dialog.window()); }
    std::string Field(int id) { return Main().FindControl(id)->GetText(); }
    void Type(int id, const std::string& text) { Main().FindControl(id)->SetText(text); }
    // Chooses `path` as the input through the file dialog.
    void ChooseInput(const std::string& path) {
        // The answer has to be queued before the press, which opens the file dialog and takes it.
        ui.QueueFileAnswer(path);
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(Main().Press(resource::kButtonBrowseInput));
    }
    void Convert() { ASSERT_TRUE(Main().Press(resource::kButtonConvert)); }
    // Searches the templates created so far instead of using FindWindow, which finds nothing once
    // the progress window has closed.
    bool MadeProgressWindow() const {
        const std::vector<int>& made = ui.createdTemplates();
        return std::find(made.begin(), made.end(), resource::kDialogProgress) != made.end();
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the folder and both
    // doubles still exist.
    testing_support::TempFolder folder;
    platform::ScriptedUi ui;
    InspectingMessageBoxes boxes;
    CTarrowDlg dialog{nullptr};
};

TEST_F(TarrowDlgTest, ConvertsTheChosenInputIntoTheDerivedOutput) {
    const std::string input = folder.File("bank.w2b");
    testing_support::WriteAll(input, TwoVoiceBank());
    ChooseInput(input);
    ASSERT_EQ(Field(resource::kEditOutput), folder.File("bank.ans"));

    // The defaults differ from the values expected below, so a callback that never ran cannot
    // pass: progressVisible starts true and must become false, mainEnabled starts false and must
    // become true.
    struct Seen {
        bool progressAlive = false;
        platform::Window* progressOwner = nullptr;
        std::string caption, text;
        int position = 0, upper = 0;
        bool progressVisible = true, barEnabled = true, mainEnabled = false;
        int waitCursor = 0, repaints = 0;
        uint64_t clock = 0;
    } seen;
    // Runs inside Convert, so the captured locals are still alive. A second box would overwrite
    // the sample, which is why exactly one box is asserted below.
    boxes.whileShown = [&] {
        ScriptedWindow* progress = ui.FindWindow(resource::kDialogProgress);
        seen.progressAlive = progress != nullptr;
        // Leaves the defaults in place, so the missing window is reported by the assertion on
        // progressAlive instead of a null dereference.
        if (progress == nullptr) {
            return;
        }
        seen.progressOwner = progress->owner();
        seen.caption = progress->GetCaption();
        seen.text = progress->FindControl(resource::kProgressText)->GetText();
        seen.position = progress->FindControl(resource::kProgressBar)->GetPos();
        seen.upper = progress->FindControl(resource::kProgressBar)->GetUpper();
        seen.barEnabled = progress->FindControl(resource::kProgressBar)->IsEnabled();
        seen.progressVisible = progress->IsVisible();
        seen.repaints = progress->repaints();
        seen.mainEnabled = Main().IsEnabled();
        seen.waitCursor = ui.waitCursorDepth();
        seen.clock = ui.Now();
    };
    Convert();

    // Must be an ASSERT, since the next line indexes the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    const platform::RecordedMessageBox& box = boxes.shown()[0];
    EXPECT_EQ(box.text, "ANS file was generated successfully!");
    EXPECT_EQ(box.caption, "Convert");
    EXPECT_EQ(box.icon, MessageIcon::kInformation);
    EXPECT_EQ(box.buttons, MessageButtons::kOk);
    EXPECT_EQ(box.owner, dialog.window());

    // While the success box is up: "Done!" has been shown for 300 ms on a full bar of 128 steps,
    // the progress window has hidden itself and the main dialog works again.
    ASSERT_TRUE(seen.progressAlive);
    EXPECT_EQ(seen.progressOwner, dialog.window());
    EXPECT_EQ(seen.caption, "Tarrow");
    EXPECT_EQ(seen.text, "Done!");
    EXPECT_EQ(seen.upper, 128);
    EXPECT_EQ(seen.position, 128);
    EXPECT_FALSE(seen.barEnabled);
    EXPECT_FALSE(seen.progressVisible);
    EXPECT_GE(seen.repaints, 2);  // at least "Converting..." and "Done!"
    EXPECT_TRUE(seen.mainEnabled);
    EXPECT_EQ(seen.waitCursor, 1);
    // This is the scripted clock, and the match is exact: the 300 ms for "Done!" may be the only
    // time that passes, so the conversion itself must add none.
    EXPECT_EQ(seen.clock, 300u);

    // Once Convert has returned, the progress window is gone and the wait cursor, still held once
    // during the box, has been released.
    EXPECT_EQ(ui.FindWindow(resource::kDialogProgress), nullptr);
    EXPECT_EQ(ui.waitCursorDepth(), 0);
    EXPECT_TRUE(Main().IsEnabled());
    EXPECT_GE(Main().activations(), 1);
    EXPECT_EQ(dialog.inputPath, input);
    EXPECT_EQ(dialog.outputPath, folder.File("bank.ans"));
    const Bytes written = testing_support::ReadAll(folder.File("bank.ans"));
    EXPECT_EQ(written.size(), 236430u);
    EXPECT_EQ(written, TwoVoiceAns());
}

TEST_F(TarrowDlgTest, ReportsEachFailureInOneErrorBoxAndWritesNothing) {
    testing_support::WriteAll(folder.File("header-only.w2b"), bank_fixture::W2bFile({}));
    testing_support::WriteAll(folder.File("bank.w2b"), TwoVoiceBank());
    // A folder exists under this name but cannot be read as a file, which separates "Cannot read"
    // from "not found".
    std::filesystem::create_directory(folder.File("a-folder.w2b"));
    struct Case {
        std::string input;   // typed into the field behind the dialog's back, or chosen
        std::string output;  // typed
        std::string text;
    };
    // An empty input and a missing one give the same text. The last two cases use a good bank, so
    // the failure comes from the output: a parent folder that does not exist, then an empty path.
    const std::vector<Case> cases = {
        {"", folder.File("out.ans"), "W2B file not found!"},
        {folder.File("missing.w2b"), folder.File("out.ans"), "W2B file not found!"},
        {folder.File("a-folder.w2b"), folder.File("out.ans"), "Cannot read W2B file!"},
        {folder.File("header-only.w2b"), folder.File("out.ans"), "No voices found in W2B file!"},
        {folder.File("bank.w2b"), folder.File("no-such-folder/out.ans"), "Cannot create ANS file!"},
        {folder.File("bank.w2b"), "", "Cannot create ANS file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.output);
        // Drops the boxes of the previous case, or the count of one would fail from the second
        // case on.
        boxes.Forget();
        Type(resource::kEditInput, c.input);
        Type(resource::kEditOutput, c.output);
        Convert();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(boxes.shown()[0].caption, "Convert");
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::kError);
        EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::kOk);
        EXPECT_EQ(boxes.shown()[0].owner, dialog.window());
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.ans")));
        EXPECT_EQ(ui.waitCursorDepth(), 0);
        EXPECT_TRUE(Main().IsEnabled());
    }
    // Covers all six cases at once. Even a failure to create the output must come before the
    // progress window is made.
    EXPECT_FALSE(MadeProgressWindow());
}

TEST_F(TarrowDlgTest, AsksBeforeReplacingAnExistingOutput) {
    const std::string input = folder.File("bank.w2b");
    const std::string output = folder.File("bank.ans");
    testing_support::WriteAll(input, TwoVoiceBank());
    ChooseInput(input);
    // Written after the input is chosen and before Convert, so the file is already there when the
    // output is checked. Its three bytes cannot be mistaken for a converted bank.
    const Bytes old = bank_fixture::Hex("6F 6C 64");
    testing_support::WriteAll(output, old);

    boxes.QueueAnswer(MessageAnswer::kNo);
    Convert();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Output file exists! Replace?");
    EXPECT_EQ(boxes.shown()[0].caption, "Convert");
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::kQuestion);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::kYesNo);
    EXPECT_EQ(testing_support::ReadAll(output), old);
    // Has to be checked before the second Convert, which goes through and makes a progress window.
    EXPECT_FALSE(MadeProgressWindow());

    boxes.Forget();
    // One answer serves two boxes: only the question needs a queued one, while the success box has
    // just an OK button.
    boxes.QueueAnswer(MessageAnswer::kYes);
    Convert();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Output file exists! Replace?");
    EXPECT_EQ(boxes.shown()[1].text, "ANS file was generated successfully!");
    EXPECT_EQ(testing_support::ReadAll(output), TwoVoiceAns());
}

TEST_F(TarrowDlgTest, ChoosingAnInputDerivesTheOutputAndReplacesATypedOne) {
    struct Case {
        std::string chosen;
        std::string output;
    };
    // The expected output is the chosen path with its last three characters replaced by "ans". So
    // "voices.bulk" keeps "voices.b" and becomes "voices.bans", and the case of the extension does
    // not matter.
    const std::vector<Case> cases = {
        {"/banks/BANK.W2B", "/banks/BANK.ans"},
        {"/banks/voices.bulk", "/banks/voices.bans"},
        {"/banks/bank.w2b", "/banks/bank.ans"},
    };
    for (const Case& c : cases) {
        // Refilled in each round, so that the derived name has to replace typed text and not
        // merely fill an empty field.
        Type(resource::kEditOutput, "typed.ans");
        ChooseInput(c.chosen);
        EXPECT_EQ(Field(resource::kEditInput), c.chosen);
        EXPECT_EQ(Field(resource::kEditOutput), c.output);
    }
    // Calling back() on an empty list is undefined, so the test stops here if no dialog was
    // recorded.
    ASSERT_FALSE(ui.fileDialogs().empty());
    const auto& record = ui.fileDialogs().back();
    EXPECT_FALSE(record.save);
    EXPECT_EQ(record.request.title, "Select a plugin bulk file");
    EXPECT_EQ(record.request.filter, "Plugin Bulk Files (*.w2b)|*.w2b||");
    EXPECT_EQ(record.request.defaultExtension, "w2b");
    EXPECT_EQ(record.request.initialName, "");
    EXPECT_TRUE(record.request.mustExist);
    EXPECT_TRUE(record.request.hideReadOnly);
}

TEST_F(TarrowDlgTest, ChoosingAnOutputKeepsTheInput) {
    ChooseInput("/banks/bank.w2b");
    ui.QueueFileAnswer("/elsewhere/editor.ans");
    ASSERT_TRUE(Main().Press(resource::kButtonBrowseOutput));
    EXPECT_EQ(Field(resource::kEditInput), "/banks/bank.w2b");
    EXPECT_EQ(Field(resource::kEditOutput), "/elsewhere/editor.ans");
    const auto& record = ui.fileDialogs().back();
    EXPECT_TRUE(record.save);
    EXPECT_EQ(record.request.title, "Chose output file name");
    EXPECT_EQ(record.request.filter, "AN Expert Editor Files (*.ans)|*.ans||");
    EXPECT_EQ(record.request.defaultExtension, "ans");
    EXPECT_EQ(record.request.initialName, "");
    // The output may be a file that does not exist yet, unlike the input.
    EXPECT_FALSE(record.request.mustExist);
    EXPECT_TRUE(record.request.hideReadOnly);
}

TEST_F(TarrowDlgTest, CancelledFileDialogsLeaveBothFieldsAsTheyWere) {
    ChooseInput("/banks/bank.w2b");
    // Typed after the input is chosen, because choosing one would replace this text with the
    // derived name.
    Type(resource::kEditOutput, "typed.ans");
    // An empty optional plays the user cancelling the dialog.
    ui.QueueFileAnswer(std::nullopt);
    ASSERT_TRUE(Main().Press(resource::kButtonBrowseInput));
    ui.QueueFileAnswer(std::nullopt);
    ASSERT_TRUE(Main().Press(resource::kButtonBrowseOutput));
    EXPECT_EQ(Field(resource::kEditInput), "/banks/bank.w2b");
    EXPECT_EQ(Field(resource::kEditOutput), "typed.ans");
    // One dialog from ChooseInput and two cancelled ones, which shows that both buttons really
    // opened a dialog.
    EXPECT_EQ(ui.fileDialogs().size(), 3u);
}

}  // namespace
