#pragma once

// Message boxes: a text, a caption, an icon and a set of buttons, answered with the button the
// user pressed. A program installs its backend at start-up; without one the null backend shows
// nothing and answers OK (or No to a question).

#include <string>

namespace platform {

class Window;  // a window of the window layer; message boxes only borrow it as their owner

enum class MessageIcon { kNone, kError, kQuestion, kInformation, kWarning };
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Shows a modal box and blocks until it is answered. `owner` may be none.
    virtual MessageAnswer Show(Window* owner, const std::string& text, const std::string& caption,
                               MessageIcon icon, MessageButtons buttons) = 0;
    // Plays the system sound that goes with `icon`; the default plays none.
    virtual void Beep(MessageIcon /*icon*/) {}
};

// The installed backend (borrowed; it must outlive its use), or the null one.
MessageBoxService& MessageBoxes();
// Installs a backend; none restores the null one. The caller keeps ownership.
void InstallMessageBoxes(MessageBoxService* service);

}  // namespace platform
