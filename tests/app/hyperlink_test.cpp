/*
 * Checks the link control from end to end: attaching to a static text, fitting its size, hovering,
 * opening by key or mouse, and reporting failures. The fixture installs scripted versions of the
 * user interface, the shell and the message boxes, so that tests can play the user's input, choose
 * what the shell answers and read what was shown. A test makes a dialog with Host, attaches a
 * CHyperLink to its one control and then drives that control through Control. The last tests call
 * the opening functions directly, to cover the browser that is started when the shell itself
 * cannot open a link.
 */
#include "app/hyperlink.h"

#include <gtest/gtest.h>

#include "platform/message_box_scripted.h"
#include "platform/shell_scripted.h"
#include "platform/ui_scripted.h"

namespace {

using platform::ScriptedControl;

constexpr int kLinkId = 50;

// Creates its window in the constructor, so that a link can be attached as soon as the object
// exists.
class HostDialog : public platform::Dialog {
  public:
    explicit HostDialog(const platform::DialogTemplate& dialog)
        : platform::Dialog(dialog, nullptr) {
        Create();
    }
};

class HyperLinkTest : public ::testing::Test {
  protected:
    HyperLinkTest() {
        platform::InstallUi(&ui);
        platform::InstallShell(&shell);
        platform::InstallMessageBoxes(&boxes);
    }
    ~HyperLinkTest() override {
        platform::InstallUi(nullptr);
        platform::InstallShell(nullptr);
        platform::InstallMessageBoxes(nullptr);
    }

    // A dialog whose control kLinkId has `text`, 200 x 8 dialog units.
    HostDialog& Host(const std::string& text, uint32_t style = 0) {
        // Replaces the dialog of an earlier call, which destroys its window. A link attached to
        // the old one should be gone by then, which is why tests that call this repeatedly keep
        // each link in an inner scope.
        dialogTemplate.controls = {{.id = kLinkId,
                                    .kind = platform::ControlKind::kStaticText,
                                    .text = text,
                                    .x = 10,
                                    .y = 10,
                                    .width = 200,
                                    .height = 8,
                                    .style = style}};
        host = std::make_unique<HostDialog>(dialogTemplate);
        return *host;
    }
    ScriptedControl& Control() {
        // Host must have been called first, as host is null until then. The cast holds because the
        // fixture's ScriptedUi made the window.
        return *static_cast<platform::ScriptedWindow&>(*host->window()).FindControl(kLinkId);
    }

    platform::ScriptedUi ui;
    platform::ScriptedShell shell;
    platform::ScriptedMessageBoxes boxes;
    platform::DialogTemplate dialogTemplate{
        .id = 9, .width = 300, .height = 100, .fontName = "MS Shell Dlg", .caption = "Host"};
    // Declared last and so destroyed first, while the template and the scripted services still
    // exist.
    std::unique_ptr<HostDialog> host;
};

// An @ alone does not make a mail address: the last two inputs hold one but already have a scheme,
// so they come back unchanged, as does an empty string.
TEST(AddMailtoPrefix, GivesPlainAddressesTheMailScheme) {
    EXPECT_EQ(AddMailtoPrefix("support@tarrow.example"), "mailto:support@tarrow.example");
    EXPECT_EQ(AddMailtoPrefix("https://tarrow.example/updates"), "https://tarrow.example/updates");
    EXPECT_EQ(AddMailtoPrefix(""), "");
    EXPECT_EQ(AddMailtoPrefix("mailto:a@b.example"), "mailto:a@b.example");
    EXPECT_EQ(AddMailtoPrefix("https://user@host.example/"), "https://user@host.example/");
}

// The control goes on showing the plain address, while the link and the tooltip carry the mailto:
// form.
TEST_F(HyperLinkTest, AttachingTakesTheLinkFromTheTextAndSetsUpTheControl) {
    CHyperLink link;
    ASSERT_TRUE(link.SubclassDlgItem(kLinkId, Host("support@tarrow.example")));
    EXPECT_EQ(link.GetLink(), "mailto:support@tarrow.example");
    EXPECT_EQ(Control().GetText(), "support@tarrow.example");
    EXPECT_EQ(Control().GetTooltip(), "mailto:support@tarrow.example");
    EXPECT_EQ(Control().cursor(), platform::CursorKind::kHand);
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kLinkColour);
    EXPECT_FALSE(Control().IsUnderlined());
    // Fitted to 22 characters of 6 x 13 pixels, from (15, 16).
    EXPECT_EQ(Control().GetRect(), (platform::Rect{15, 16, 147, 29}));
    // No control has the id 99, so attaching reports failure.
    EXPECT_FALSE(link.SubclassDlgItem(99, *host));
}

TEST_F(HyperLinkTest, AnEmptyControlShowsItsLink) {
    CHyperLink link;
    // The link and the options are set before attaching, because attaching is what fills the empty
    // text and chooses the cursor.
    link.SetLink("https://tarrow.example/updates");
    link.SetOptions(CHyperLink::kDefaultOptions | CHyperLink::kNoHandCursor);
    link.SubclassDlgItem(kLinkId, Host(""));
    EXPECT_EQ(Control().GetText(), "https://tarrow.example/updates");
    EXPECT_EQ(Control().cursor(), platform::CursorKind::kArrow);
}

// Ten characters of 6 pixels need 60. The control starts as 200 dialog units, 200 * 6 / 4 = 300
// pixels, from 15 to 315. Centred text keeps the middle at 165, giving 135 to 195; right-aligned
// text keeps the edge at 315, giving 255 to 315; otherwise the left edge stays at 15.
TEST_F(HyperLinkTest, ResizingFollowsTheTextAlignment) {
    struct Case {
        uint32_t style;
        platform::Rect expected;
    };
    const Case cases[] = {
        {platform::control_style::kCenter, {135, 16, 195, 29}},
        {platform::control_style::kRight, {255, 16, 315, 29}},
        {platform::control_style::kCenterImage, {15, 16, 75, 29}},
    };
    for (const Case& c : cases) {
        CHyperLink link;
        link.SubclassDlgItem(kLinkId, Host("0123456789", c.style));
        EXPECT_EQ(Control().GetRect(), c.expected) << c.style;
    }
}

TEST_F(HyperLinkTest, HoveringUnderlinesUntilThePointerLeaves) {
    CHyperLink link;
    link.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
    // Attaching already resizes the control, so the count starts from here.
    const int movesBefore = Control().moves();
    Control().PointerMove(3, 3);
    EXPECT_TRUE(link.IsHovering());
    EXPECT_TRUE(Control().IsUnderlined());
    EXPECT_TRUE(Control().IsVisible());
    Control().PointerMove(20, 5);  // still inside
    EXPECT_TRUE(Control().IsUnderlined());
    // The fitted control is 22 * 6 = 132 pixels wide, so 500 lies outside. Such a move must end
    // the hover even though no leave event comes.
    Control().PointerMove(500, 5);
    EXPECT_FALSE(link.IsHovering());
    EXPECT_FALSE(Control().IsUnderlined());
    Control().PointerMove(3, 3);
    Control().PointerLeave();
    EXPECT_FALSE(Control().IsUnderlined());
    // Two hovers, each switching the underline on and off, make 4; the move that stayed inside
    // adds none.
    EXPECT_EQ(Control().moves() - movesBefore, 4);  // resized on every change of underline
    // Losing the focus ends the hover but leaves the underline, until the pointer leaves.
    Control().PointerMove(3, 3);
    Control().LoseFocus();
    EXPECT_FALSE(link.IsHovering());
    EXPECT_TRUE(Control().IsUnderlined());
    Control().PointerLeave();
    EXPECT_FALSE(Control().IsUnderlined());
}

// Other keys are ignored. The scripted shell gives its verdict at once here, so the link already
// counts as visited when KeyDown returns.
TEST_F(HyperLinkTest, SpaceAndButtonReleaseOpenTheLink) {
    CHyperLink link;
    link.SubclassDlgItem(kLinkId, Host("https://tarrow.example/updates"));
    Control().KeyDown('x');
    EXPECT_TRUE(shell.openedLinks.empty());
    Control().KeyDown(platform::kKeySpace);
    ASSERT_EQ(shell.openedLinks.size(), 1u);
    EXPECT_EQ(shell.openedLinks[0], "https://tarrow.example/updates");
    EXPECT_TRUE(link.IsVisited());

    // The press only takes the focus and the active colour; the release is what opens the link.
    Control().ButtonDown(2, 2);
    EXPECT_TRUE(Control().HasFocus());
    EXPECT_TRUE(link.IsActive());
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kActiveColour);
    EXPECT_EQ(shell.openedLinks.size(), 1u);  // not on press by default
    Control().ButtonUp(2, 2);
    EXPECT_EQ(shell.openedLinks.size(), 2u);
    EXPECT_TRUE(boxes.shown().empty());
}

// Opening does not block: the link keeps a timer running and asks for the shell's verdict on it.
// holdVerdicts keeps that answer back, which lets the test look at the time in between.
TEST_F(HyperLinkTest, TheVerdictIsAwaitedOnATimerAndOnlyAFailureItReportsIsShown) {
    shell.holdVerdicts = true;
    // No default browser is set, so there is nothing to fall back on and this failure is the final
    // verdict.
    shell.openResult = platform::ShellOutcome::kNoHandler;
    {
        CHyperLink failing;
        failing.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
        Control().KeyDown(platform::kKeySpace);
        EXPECT_TRUE(failing.IsOpening());
        Control().KeyDown(platform::kKeySpace);  // no second opening while one is awaited
        // However long the wait, an undecided opening is neither a success nor a failure, so there
        // is no box and no beep.
        ui.Advance(500);
        EXPECT_EQ(shell.openedLinks.size(), 1u);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(boxes.beeps().empty());
        shell.holdVerdicts = false;
        // The released verdict is noticed on the next tick, which comes within these 50 ms; the
        // timer is then stopped.
        ui.Advance(50);
        EXPECT_FALSE(failing.IsOpening());
        EXPECT_FALSE(failing.IsVisited());
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(ui.runningTimers(), 0u);
    }

    shell.holdVerdicts = true;
    shell.openResult = platform::ShellOutcome::kOpened;
    {
        // The inner scope destroys the link while its verdict is still held back.
        CHyperLink dropped;
        dropped.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
        Control().KeyDown(platform::kKeySpace);
        EXPECT_EQ(ui.runningTimers(), 1u);
    }
    EXPECT_EQ(ui.runningTimers(), 0u);  // a link closed while awaiting stops its watch
}

TEST_F(HyperLinkTest, AClickTakesTheFocusAndLosingItShowsTheVisitedColour) {
    CHyperLink link;
    link.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
    Control().ButtonDown(2, 2);
    Control().ButtonUp(2, 2);
    EXPECT_TRUE(Control().HasFocus());
    EXPECT_TRUE(link.IsVisited());
    // Active wins over visited while the link has the focus, so the visited colour shows only once
    // the focus is lost.
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kActiveColour);
    Control().LoseFocus();
    EXPECT_FALSE(link.IsActive());
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kVisitedColour);
}

// With kOpenOnPress the press opens the link and does not take the focus. The release that follows
// must not open it again, so the count stays at 1. The hover colour lasts until the pointer
// leaves, then the visited colour shows.
TEST_F(HyperLinkTest, OptionsChangeWhenItOpensAndHowItIsColoured) {
    CHyperLink link;
    link.SetOptions(CHyperLink::kOpenOnPress | CHyperLink::kHoverColour |
                    CHyperLink::kNoActiveColour);
    link.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
    Control().PointerMove(1, 1);
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kHoverColourValue);
    Control().ButtonDown(1, 1);
    EXPECT_EQ(shell.openedLinks.size(), 1u);
    EXPECT_FALSE(Control().HasFocus());
    Control().ButtonUp(1, 1);
    EXPECT_EQ(shell.openedLinks.size(), 1u);
    Control().PointerLeave();
    EXPECT_EQ(Control().GetTextColour(), CHyperLink::kVisitedColour);
}

TEST_F(HyperLinkTest, AFailedOpenBeepsAndExplainsTheOutcome) {
    shell.openResult = platform::ShellOutcome::kNoHandler;
    CHyperLink link;
    link.SubclassDlgItem(kLinkId, Host("https://tarrow.example"));
    Control().KeyDown(platform::kKeySpace);
    EXPECT_FALSE(link.IsVisited());
    // One beep goes with the box, and both use the warning icon.
    EXPECT_EQ(boxes.beeps(), std::vector<platform::MessageIcon>{platform::MessageIcon::kWarning});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Can't open link:\n\nThere is no application associated\n"
              "with the given filename extension.");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageIcon::kWarning);
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageButtons::kOk);
}

// Several outcomes share a text: a missing link target and a missing program both read as a file
// not found, and a refused link and a file that is no program both read as a bad association.
TEST_F(HyperLinkTest, EveryFailureTheShellReportsHasATrueExplanation) {
    using platform::ShellOutcome;
    struct Case {
        ShellOutcome outcome;
        std::string explanation;
    };
    const Case cases[] = {
        {ShellOutcome::kNoHandler,
         "There is no application associated\nwith the given filename extension."},
        {ShellOutcome::kLinkRefused, "The filename association is\nincomplete or invalid."},
        {ShellOutcome::kLinkNotFound, "The specified file was not found."},
        {ShellOutcome::kProgramMissing, "The specified file was not found."},
        {ShellOutcome::kAccessDenied, "The operating system denied\naccess to the specified file."},
        {ShellOutcome::kNotAProgram, "The filename association is\nincomplete or invalid."},
        {ShellOutcome::kOutOfMemory, "There was not enough memory to complete the operation."},
        {ShellOutcome::kOutOfResources, "The operating system is out\nof memory or resources."},
    };
    for (const Case& c : cases) {
        // Clears the box of the case before, so that entry 0 belongs to this one.
        boxes.Forget();
        ReportOpenError(c.outcome);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "Can't open link:\n\n" + c.explanation)
            << static_cast<int>(c.outcome);
        EXPECT_EQ(boxes.shown()[0].caption, "Tarrow");
    }
}

// The command is cut at its first placeholder, along with a quote that opens just before it; the
// rest is split into arguments and the link is added as the last one. So web -x "%f" -y %u gives
// web, -x and the link, and -y is dropped. Without a placeholder the link simply goes at the end,
// and %% is a plain percent sign.
TEST_F(HyperLinkTest, TheFallbackStartsTheBrowserCommandCutBeforeItsPlaceholder) {
    struct Case {
        std::string command;
        std::vector<std::string> argv;
    };
    // The space, semicolon and $( ) must arrive unchanged within a single argument, which shows
    // that neither splitting nor a shell touches the link.
    const std::string url = "https://tarrow.example/a b;$(x)";
    const Case cases[] = {
        {"\"/opt/Web Browser/web\" --new \"%u\"", {"/opt/Web Browser/web", "--new", url}},
        {"web %U --tail", {"web", url}},
        {"web -x \"%f\" -y %u", {"web", "-x", url}},
        {"web --plain", {"web", "--plain", url}},
        {"web 100%% %u", {"web", "100%", url}},
    };
    shell.openResult = platform::ShellOutcome::kNoHandler;
    shell.defaultBrowser = "web.desktop";
    shell.browserEntry = "web.desktop";
    // Differs from openResult, so the verdict below can only have come from starting the browser.
    shell.startResult = platform::ShellOutcome::kAccessDenied;
    for (const Case& c : cases) {
        shell.browserCommand = c.command;
        EXPECT_EQ(OpenLink(url, kShowNormal)->Verdict(), platform::ShellOutcome::kAccessDenied);
        EXPECT_EQ(shell.startedPrograms.back(), c.argv) << c.command;
    }
}

// Takes away one need of the fallback at a time: no default browser, a browser without a command,
// a command that is only a placeholder, and one that is too long. In each case nothing is started
// and the shell's own result is returned.
TEST_F(HyperLinkTest, WithoutABrowserTheShellsResultStands) {
    constexpr platform::ShellOutcome kNotFound = platform::ShellOutcome::kLinkNotFound;
    shell.openResult = kNotFound;
    EXPECT_EQ(OpenLink("https://tarrow.example", kShowNormal)->Verdict(), kNotFound);
    shell.defaultBrowser = "web.desktop";
    EXPECT_EQ(OpenLink("https://tarrow.example", kShowNormal)->Verdict(), kNotFound);  // no command
    shell.browserEntry = "web.desktop";
    shell.browserCommand = "\"%1\"";  // nothing left to start
    EXPECT_EQ(OpenLink("https://tarrow.example", kShowNormal)->Verdict(), kNotFound);
    shell.browserCommand = std::string(300, 'w');  // longer than a registry value may be
    EXPECT_EQ(OpenLink("https://tarrow.example", kShowNormal)->Verdict(), kNotFound);
    EXPECT_TRUE(shell.startedPrograms.empty());

    // A failed read must leave the caller's string as it was.
    std::string value = "unchanged";
    EXPECT_EQ(ReadRegistryDefault(RegistryRoot::kClassesRoot, "other", value), kErrorFileNotFound);
    EXPECT_EQ(value, "unchanged");
}

}  // namespace
