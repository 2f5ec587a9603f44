/*
 * Makes a dialog control behave as a hyperlink. SubclassDlgItem attaches the object, and the event
 * handlers then keep the hover, active and visited flags from which TextColour picks the colour.
 * The control is looked up by its id at each use, so a missing one is tolerated. Opening does not
 * wait: FollowLink starts it, PollOpening asks for the verdict at once and then on a timer, and
 * TakeVerdict marks the link visited or reports the error. When the shell fails,
 * StartBrowserInstead starts the default browser, found through ReadRegistryDefault.
 */
#include "app/hyperlink.h"

#include <utility>

#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/ui.h"

// Shared by every link: once one of them has loaded the cursor, it counts as loaded for the rest.
bool CHyperLink::handCursor_ = false;

namespace {

constexpr std::size_t kRegistryValueLimit = 260;
constexpr char kWebPageClassKey[] = ".htm";
constexpr char kOpenCommandSuffix[] = "\\shell\\open\\command";
constexpr char kQuotedPlaceholder[] = "\"%1\"";
constexpr char kPlaceholder[] = "%1";
constexpr char kMailto[] = "mailto:";
constexpr char kOpenErrorCaption[] = "Tarrow";
// How often an awaited opening is asked for its verdict.
constexpr uint32_t kVerdictPollMs = 50;

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Writes the link field code of a desktop entry's command line as "%1" and the escaped
// percent sign "%%" as "%".
std::string WithPlaceholder(const std::string& exec) {
    // "browser --new %u" becomes "browser --new %1". Only the first link code is replaced; a later
    // one, like any other code, is copied unchanged.
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        // A percent sign that ends the text has no code after it and is copied as it is.
        if (exec[i] != '%' || i + 1 == exec.size()) {
            out.push_back(exec[i]);
            continue;
        }
        const char code = exec[++i];
        if (code == '%') {
            out.push_back('%');
        } else if (!placed && (code == 'u' || code == 'U' || code == 'f' || code == 'F')) {
            out += kPlaceholder;
            placed = true;
        } else {
            out.push_back('%');
            out.push_back(code);
        }
    }
    return out;
}

// The shell's opening, with the default web browser started when the shell fails.
class OpeningWithFallback : public platform::LinkOpening {
  public:
    OpeningWithFallback(std::string link, std::unique_ptr<platform::LinkOpening> shellOpening)
        : link_(std::move(link)), shellOpening_(std::move(shellOpening)) {}

    std::optional<platform::ShellOutcome> Verdict() override {
        // The final verdict is kept, so the browser is started at most once however often the
        // verdict is asked for.
        if (!verdict_) {
            if (const std::optional<platform::ShellOutcome> shell = shellOpening_->Verdict()) {
                // The shell's failure is passed on, so that it can still be the answer when no
                // browser can be looked up.
                verdict_ = *shell == platform::ShellOutcome::kOpened
                               ? *shell
                               : StartBrowserInstead(link_, *shell);
            }
        }
        return verdict_;
    }

  private:
    std::string link_;
    std::unique_ptr<platform::LinkOpening> shellOpening_;
    std::optional<platform::ShellOutcome> verdict_;
};

}  // namespace

// The timer's callback and the control's event pointer both refer to this object, so both are
// undone here. The control is found through dialog_, so an attached link must be destroyed while
// its dialog is still alive.
CHyperLink::~CHyperLink() {
    if (verdictTimer_ != 0) {
        platform::Ui().KillTimer(verdictTimer_);
    }
    if (platform::Control* attached = control()) {
        attached->SetEvents(nullptr);
        attached->SetTooltip("");
    }
}

platform::Control* CHyperLink::control() const {
    return dialog_ != nullptr ? dialog_->GetDlgItem(controlId_) : nullptr;
}

// Keeps a pointer to the dialog, which therefore has to outlive the link. Answers false and
// changes nothing when the dialog has no control with this id.
bool CHyperLink::SubclassDlgItem(int id, const platform::Dialog& dialog) {
    platform::Control* attached = dialog.GetDlgItem(id);
    if (attached == nullptr) {
        return false;
    }
    dialog_ = &dialog;
    controlId_ = id;
    // Needs dialog_ and controlId_, through which it finds the control. Events are connected only
    // afterwards, when the link and its look are set.
    PreSubclassWindow();
    attached->SetEvents(this);
    return true;
}

void CHyperLink::PreSubclassWindow() {
    platform::Control* const attached = control();
    if (attached == nullptr) {
        return;
    }
    // A link set beforehand wins over the control's text. An empty control is in turn given the
    // link as its text, prefix included, and this has to happen before the text is measured.
    if (link_.empty()) {
        link_ = attached->GetText();
    }
    link_ = AddMailtoPrefix(link_);
    if (attached->GetText().empty()) {
        attached->SetText(link_);
    }
    if (attached->HasFont()) {
        attached->SetUnderline((options_ & kUnderlined) != 0);
        ResizeToText();
    } else {
        // Clearing the option makes ResizeToText return early, so a control without a font keeps
        // its size.
        options_ &= ~kAutoSize;
    }
    if ((options_ & kNoHandCursor) == 0) {
        LoadHandCursor();
        if (handCursor_) {
            attached->SetCursor(platform::CursorKind::kHand);
        }
    }
    attached->SetTooltip(link_);
    attached->SetTextColour(TextColour());
}

// Hovering wins over active, and active over visited; the options can switch off the first two.
// Callers must therefore update the flags before they call Redraw.
platform::Colour CHyperLink::TextColour() const {
    if (hovering_ && (options_ & kHoverColour) != 0) {
        return kHoverColourValue;
    }
    if ((options_ & kNoActiveColour) == 0 && active_) {
        return kActiveColour;
    }
    return visited_ ? kVisitedColour : kLinkColour;
}

void CHyperLink::Redraw() {
    if (platform::Control* const attached = control()) {
        attached->SetTextColour(TextColour());
        attached->Invalidate();
    }
}

void CHyperLink::LoadHandCursor() {
    // The window layer has a standard hand cursor; it is there for the whole run.
    handCursor_ = true;
}

void CHyperLink::ApplyUnderline() {
    platform::Control* const attached = control();
    if (attached == nullptr || !attached->HasFont()) {
        return;
    }
    // Changed in place: the window draws the control once, after the change, so it does not
    // flicker; hiding it meanwhile would move the keyboard focus to another control.
    attached->SetUnderline((options_ & kUnderlined) != 0);
    ResizeToText();
}

void CHyperLink::ResizeToText() {
    platform::Control* const attached = control();
    if (attached == nullptr || (options_ & kAutoSize) == 0) {
        return;
    }
    // The style decides which edges stay in place, so that the text does not shift when the
    // control is fitted to it.
    platform::Rect rect = attached->GetRect();
    const platform::Size text = attached->MeasureText(attached->GetText());
    const uint32_t style = attached->style();
    if ((style & platform::control_style::kCenterImage) != 0) {
        // Takes the same amount from top and bottom: a control 30 high with text 16 high loses 7
        // on each side. Text larger than the control makes the value negative, and the control
        // grows instead.
        const int shrink = (rect.height() - text.height) / 2;
        rect.top += shrink;
        rect.bottom -= shrink;
    } else {
        rect.bottom = rect.top + text.height;
    }
    if ((style & platform::control_style::kCenter) != 0) {
        const int shrink = (rect.width() - text.width) / 2;
        rect.left += shrink;
        rect.right -= shrink;
    } else if ((style & platform::control_style::kRight) != 0) {
        // Right-aligned text keeps the right edge; the branch after this one keeps the left edge.
        rect.left = rect.right - text.width;
    } else {
        rect.right = rect.left + text.width;
    }
    attached->Move(rect);
    attached->Invalidate();
}

// The first move counts as entering and turns on the underline and the hover state. Later moves
// change nothing until one lies outside the control, which undoes both.
void CHyperLink::OnPointerMove(int x, int y) {
    if (!hovering_) {
        options_ |= kUnderlined;
        ApplyUnderline();
        // Has to be set before Redraw, because TextColour reads it.
        hovering_ = true;
        Redraw();
        return;
    }
    const platform::Control* attached = control();
    if (attached == nullptr) {
        return;
    }
    const platform::Rect rect = attached->GetRect();
    // The position is relative to the control, so the rectangle is moved to the origin before the
    // test.
    const platform::Rect client{0, 0, rect.width(), rect.height()};
    if (client.Contains(x, y)) {
        return;
    }
    options_ &= ~kUnderlined;
    ApplyUnderline();
    hovering_ = false;
    Redraw();
}

void CHyperLink::OnPointerLeave() {
    // The window layer reports no move outside the control, only this leave: an underline left
    // from a hover that losing the focus ended goes here too.
    if (hovering_ || (options_ & kUnderlined) != 0) {
        // Makes OnPointerMove take its leaving path even when the hover flag is already cleared;
        // otherwise the call would count as entering. The point -1, -1 lies outside a rectangle
        // that starts at 0, 0.
        hovering_ = true;
        OnPointerMove(-1, -1);
    }
}

void CHyperLink::OnButtonDown(int, int) {
    platform::Control* attached = control();
    if ((options_ & kFocusOnClick) != 0 && attached != nullptr) {
        attached->SetFocus();
    }
    if ((options_ & kOpenOnPress) != 0) {
        FollowLink();
    }
    active_ = true;
}

void CHyperLink::OnButtonUp(int, int) {
    // With kOpenOnPress the press has already followed the link. Otherwise the release does,
    // provided active_ is still set: losing the focus between press and release clears it and
    // cancels the click.
    if (active_ && (options_ & kOpenOnPress) == 0) {
        FollowLink();
    }
}

void CHyperLink::OnFocus() {
    active_ = true;
    Redraw();
}

void CHyperLink::OnKillFocus() {
    hovering_ = false;
    active_ = false;
    Redraw();
}

// Space follows the link and answers true; any other key is left alone and answers false.
bool CHyperLink::OnKeyDown(int key) {
    if (key != platform::kKeySpace) {
        return false;
    }
    FollowLink();
    return true;
}

void CHyperLink::FollowLink() {
    // One opening at a time: further clicks and key presses are ignored until the pending one has
    // its verdict.
    if (opening_ != nullptr) {
        return;
    }
    opening_ = OpenLink(link_, kShowNormal);
    PollOpening();
    // PollOpening releases the opening when the verdict is already known, so the timer is started
    // only for one that is still pending.
    if (opening_ != nullptr) {
        verdictTimer_ =
            platform::Ui().SetTimer(kVerdictPollMs, [this](platform::TimerId) { PollOpening(); });
    }
}

// Expects opening_ to be set. It runs once directly from FollowLink and then from the timer until
// a verdict arrives.
void CHyperLink::PollOpening() {
    const std::optional<platform::ShellOutcome> verdict = opening_->Verdict();
    if (!verdict) {
        return;
    }
    // The timer goes before the opening is released, since its callback would otherwise use a null
    // opening_. The value 0 stands for no timer, which is the case when the first poll already has
    // the verdict.
    if (verdictTimer_ != 0) {
        platform::Ui().KillTimer(verdictTimer_);
        verdictTimer_ = 0;
    }
    // Released before the verdict is handled, so the link no longer counts as busy while an error
    // box is shown.
    opening_.reset();
    TakeVerdict(*verdict);
}

// Only a successful opening marks the link visited; after a failure it keeps its colour and can be
// tried again.
void CHyperLink::TakeVerdict(platform::ShellOutcome outcome) {
    if (outcome == platform::ShellOutcome::kOpened) {
        visited_ = true;
        Redraw();
        return;
    }
    platform::MessageBoxes().Beep(platform::MessageIcon::kWarning);
    ReportOpenError(outcome);
}

std::unique_ptr<platform::LinkOpening> OpenLink(const std::string& link, int /*showCommand*/) {
    // The shell's attempt starts here; the browser is tried later, from Verdict(), and only if
    // that attempt fails.
    return std::make_unique<OpeningWithFallback>(link, platform::Shell().OpenLink(link));
}

// Looks up the class of web pages, then that class's open command, and starts it with the link as
// last argument. If a lookup fails or the command is empty, the answer is the shell's own failure,
// so that is what gets reported.
platform::ShellOutcome StartBrowserInstead(const std::string& link,
                                           platform::ShellOutcome shellResult) {
    std::string pageClass;
    if (ReadRegistryDefault(RegistryRoot::kClassesRoot, kWebPageClassKey, pageClass) !=
        kErrorSuccess) {
        return shellResult;
    }
    std::string command;
    if (ReadRegistryDefault(RegistryRoot::kClassesRoot, pageClass + kOpenCommandSuffix, command) !=
        kErrorSuccess) {
        return shellResult;
    }
    // The quoted form is searched first: finding the bare %1 inside it would leave a stray opening
    // quote at the end of the command.
    std::string::size_type cut = command.find(kQuotedPlaceholder);
    if (cut == std::string::npos) {
        cut = command.find(kPlaceholder);
    }
    if (cut != std::string::npos) {
        // Everything after the placeholder goes too: browser "%1" --flag is cut to browser and a
        // space.
        command.erase(cut);
    }
    // The link is one argument of its own: nothing in it can change what is started.
    std::vector<std::string> argv = platform::Shell().SplitCommand(command);
    if (argv.empty()) {
        return shellResult;
    }
    argv.push_back(link);
    return platform::Shell().StartProgram(argv);
}

// Answers registry-style questions from the desktop's settings. The key .htm gives the default
// browser's entry, and an entry followed by the open-command suffix gives that entry's command
// line; other keys are not found. `out` is written only on success.
long ReadRegistryDefault(RegistryRoot rootKey, const std::string& subKey, std::string& out) {
    if (rootKey != RegistryRoot::kClassesRoot) {
        return kErrorFileNotFound;
    }
    std::optional<std::string> value;
    if (subKey == kWebPageClassKey) {
        value = platform::Shell().DefaultWebBrowser();
    } else if (EndsWith(subKey, kOpenCommandSuffix)) {
        // Cuts the suffix off again: "viewer\shell\open\command" asks for the entry "viewer".
        const std::string entry =
            subKey.substr(0, subKey.size() - std::string(kOpenCommandSuffix).size());
        if (const std::optional<std::string> exec = platform::Shell().OpenCommandOf(entry)) {
            value = WithPlaceholder(*exec);
        }
    }
    if (!value) {
        return kErrorFileNotFound;
    }
    // An overlong value is refused rather than shortened; 259 bytes is the longest accepted.
    if (value->size() >= kRegistryValueLimit) {
        return kErrorMoreData;
    }
    out = *value;
    return kErrorSuccess;
}

void ReportOpenError(platform::ShellOutcome outcome) {
    using platform::ShellOutcome;
    // Each failure the shell reports, with the explanation that is true of it on this system.
    struct Explanation {
        ShellOutcome outcome;
        const char* text;
    };
    static constexpr Explanation kExplanations[] = {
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
    // An outcome that is not in the table adds no explanation, and the box then shows just this
    // heading.
    std::string text = "Can't open link:\n\n";
    for (const Explanation& explanation : kExplanations) {
        if (explanation.outcome == outcome) {
            text += explanation.text;
        }
    }
    platform::MessageBoxes().Show(nullptr, text, kOpenErrorCaption, platform::MessageIcon::kWarning,
                                  platform::MessageButtons::kOk);
}

// A text with an @ and no scheme is taken for a mail address: "user@host" becomes
// "mailto:user@host". Applying it twice changes nothing more, because the prefix is recognised, in
// lower case, at the start.
std::string AddMailtoPrefix(const std::string& text) {
    if (text.empty() || text.find('@') == std::string::npos) {
        return text;
    }
    // A text that names its scheme already ("mailto:...", "https://user@host") stays as it is.
    if (text.rfind(kMailto, 0) == 0 || text.find("://") != std::string::npos) {
        return text;
    }
    return kMailto + text;
}
