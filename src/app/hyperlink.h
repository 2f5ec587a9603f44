#pragma once

// A static text control that acts as a link: it colours and underlines itself, shows a hand
// cursor and a tooltip with its target, and opens the target through the desktop's shell, with a
// fallback that starts the default web browser directly.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/window.h"

class CHyperLink : public platform::ControlEvents {
  public:
    // Option bits.
    static constexpr uint32_t kUnderlined = 0x01;    // drawn underlined now (while hovering)
    static constexpr uint32_t kHoverColour = 0x02;   // the hover colour while hovering
    static constexpr uint32_t kAutoSize = 0x04;      // fit the control to its text
    static constexpr uint32_t kOpenOnPress = 0x08;   // open on press instead of release
    static constexpr uint32_t kFocusOnClick = 0x10;  // take the keyboard focus on press
    static constexpr uint32_t kNoHandCursor = 0x20;
    static constexpr uint32_t kNoActiveColour = 0x40;
    static constexpr uint32_t kDefaultOptions = kAutoSize | kFocusOnClick;

    static constexpr platform::Colour kLinkColour = platform::Rgb(0, 0, 255);
    static constexpr platform::Colour kActiveColour = platform::Rgb(0, 128, 128);
    static constexpr platform::Colour kVisitedColour = platform::Rgb(128, 0, 128);
    static constexpr platform::Colour kHoverColourValue = platform::Rgb(255, 0, 0);

    static constexpr char kClassName[] = "CHyperLink";

    CHyperLink() = default;
    ~CHyperLink() override;
    CHyperLink(const CHyperLink&) = delete;
    CHyperLink& operator=(const CHyperLink&) = delete;

    virtual const char* GetRuntimeClassName() const { return kClassName; }

    // Attaches control `id` of `dialog`'s window and sets it up. False when there is no such
    // control. `dialog` is borrowed and must outlive this object; the control is looked up
    // through it on each use, so a destroyed window is never touched.
    bool SubclassDlgItem(int id, const platform::Dialog& dialog);
    // Sets up link, text, font, size, cursor and tooltip of the attached control.
    void PreSubclassWindow();
    // Starts opening the link and returns at once: the verdict is awaited on a timer of the window
    // system, so the dialog keeps answering; a failure then beeps and is reported in a box. A
    // request while one is awaited starts no second opening.
    virtual void FollowLink();
    // True while the verdict of an opening is awaited.
    bool IsOpening() const { return opening_ != nullptr; }

    void SetLink(const std::string& link) { link_ = link; }
    const std::string& GetLink() const { return link_; }
    void SetOptions(uint32_t options) { options_ = options; }
    bool IsActive() const { return active_; }
    bool IsHovering() const { return hovering_; }
    bool IsVisited() const { return visited_; }
    // The colour the text is drawn in now.
    platform::Colour TextColour() const;

    void ResizeToText();
    void ApplyUnderline();
    // Makes the hand cursor available; the first link that loads it keeps it for the run.
    void LoadHandCursor();

    // Input of the attached control.
    void OnPointerMove(int x, int y) override;
    void OnPointerLeave() override;
    void OnButtonDown(int x, int y) override;
    void OnButtonUp(int x, int y) override;
    void OnFocus() override;
    void OnKillFocus() override;
    bool OnKeyDown(int key) override;

  private:
    // Redraws the control in its current colour.
    void Redraw();
    // Takes the awaited verdict when there is one.
    void PollOpening();
    void TakeVerdict(platform::ShellOutcome outcome);

    bool active_ = false;
    bool hovering_ = false;
    bool visited_ = false;
    uint32_t options_ = kDefaultOptions;
    std::string link_;
    // The attached control while its window exists, else none.
    platform::Control* control() const;

    std::unique_ptr<platform::LinkOpening> opening_;  // the opening whose verdict is awaited
    platform::TimerId verdictTimer_ = 0;

    const platform::Dialog* dialog_ = nullptr;  // borrowed
    int controlId_ = platform::kNoControlId;
    static bool handCursor_;
};

// How a started program's window is shown; kept for the opener's interface.
inline constexpr int kShowNormal = 5;

// Starts opening `link` through the shell. Its verdict is what became of that, or, when that
// failed and a default web browser is known, of starting that browser on it.
std::unique_ptr<platform::LinkOpening> OpenLink(const std::string& link, int showCommand);

// After the shell failed to open `link` with `shellResult`: starts the default web browser on it
// and answers what became of that, or `shellResult` when no browser command is known.
platform::ShellOutcome StartBrowserInstead(const std::string& link,
                                           platform::ShellOutcome shellResult);

// The registry's roots; only the classes root exists in this stand-in.
enum class RegistryRoot { kClassesRoot };
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorMoreData = 234;

// The default value of `subKey` under `rootKey`, for the keys that the fallback reads: ".htm"
// gives the desktop entry of the default web browser, "<entry>\shell\open\command" that entry's
// command line with its link field code (%u, %U, %f or %F) written as "%1". Answers 0 or a
// Windows error code; `out` is set only on success.
long ReadRegistryDefault(RegistryRoot rootKey, const std::string& subKey, std::string& out);

// Shows "Can't open link:" with the explanation of a failed `outcome` in a warning box.
void ReportOpenError(platform::ShellOutcome outcome);

// A plain e-mail address (a text with "@" and no scheme) gets "mailto:" in front.
std::string AddMailtoPrefix(const std::string& text);
