#pragma once

// The message boxes of the command line: a box becomes one line on standard error, "caption:
// text" after the program's name, and the same line is not printed twice in a run. Questions are
// answered No and other boxes OK, as no one is there to press a button.

#include <ostream>
#include <set>
#include <string>

#include "platform/message_box.h"

class CPrintedMessageBoxes : public platform::MessageBoxService {
  public:
    // Prints on `err`, which the caller keeps alive; on a terminal each line first blanks the
    // line it starts on, where a progress bar may stand.
    CPrintedMessageBoxes(std::ostream& err, bool onTerminal) : err_(err), onTerminal_(onTerminal) {}

    platform::MessageAnswer Show(platform::Window* owner, const std::string& text,
                                 const std::string& caption, platform::MessageIcon icon,
                                 platform::MessageButtons buttons) override;

    // True once any box was shown.
    bool printedAny() const { return !printed_.empty(); }

  private:
    std::ostream& err_;
    bool onTerminal_;
    std::set<std::string> printed_;
};
