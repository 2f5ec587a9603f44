#pragma once

// The window system: dialogs built from templates, file dialogs, the wait cursor, thread timers
// and blocking waits. A program installs its backend at start-up; without one the null backend
// (windows that show nothing, no timers, every file dialog cancelled) answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/window.h"

namespace platform {

struct FileDialogRequest {
    std::string title;
    std::string filter;            // "Description (*.ext)|*.ext||": pairs of text and patterns
    std::string defaultExtension;  // without the dot; added when the chosen name has none
    std::string initialName;       // may be empty
    bool mustExist = false;        // only an existing file can be chosen
    bool hideReadOnly = true;      // no read-only check box
};

using TimerId = uint32_t;  // never 0 for a running timer
using TimerCallback = std::function<void(TimerId)>;

class UiService {
  public:
    virtual ~UiService() = default;

    // Builds a window from `dialog`, hidden unless the template says kVisible. `owner` and
    // `events` are borrowed and must outlive the window. Never none.
    virtual std::unique_ptr<Window> CreateDialogWindow(const DialogTemplate& dialog, Window* owner,
                                                       DialogEvents* events) = 0;

    // The chosen full path, or none when the user cancels.
    virtual std::optional<std::string> OpenFileDialog(Window* owner,
                                                      const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFileDialog(Window* owner,
                                                      const FileDialogRequest& request) = 0;

    // The wait cursor over every window while the count of Begin calls exceeds that of End calls.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // A timer without a window: `callback` runs every `periodMs` from the event loop (or from a
    // wait) until killed. Answers its id.
    virtual TimerId SetTimer(uint32_t periodMs, TimerCallback callback) = 0;
    // False when no such timer runs.
    virtual bool KillTimer(TimerId id) = 0;

    // Blocks for `ms` milliseconds while windows keep being drawn.
    virtual void Wait(uint32_t ms) = 0;
};

// The installed backend (borrowed), or the null one.
UiService& Ui();
// Installs a backend; none restores the null one. The caller keeps ownership.
void InstallUi(UiService* service);

// The pieces of a filter "Desc (*.a)|*.a|Other|*.b;*.c||" as (description, patterns) pairs.
struct FileFilter {
    std::string description;
    std::string patterns;  // ";"-separated, e.g. "*.w2b"
};
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

// The filter in the form file choosers take: one "Description<TAB>patterns" line per entry, the
// patterns joined by "," inside braces when there are several, the "(*.ext)" that repeats them
// dropped from the description, and an "All Files" entry last.
std::string ChooserFilter(const std::string& filter);

// The filter in the form the common file dialogs take: "Description\0patterns\0" per entry
// with "All Files (*.*)\0*.*\0" last, and a closing "\0" (the text's own terminator makes the
// second one).
std::string FileDialogFilter(const std::string& filter);

// `path` with "." + extension added when its last name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace platform
