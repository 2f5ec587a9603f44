#pragma once

// Message boxes on FLTK: a modal window of their own with the caption, an icon mark and OK or Yes
// and No, centred on its owner. FLTK's shared message box is left as FLTK sets it, for the boxes
// of FLTK's own file chooser.

#include "platform/message_box.h"

namespace platform {

class FltkMessageBoxes : public MessageBoxService {
  public:
    MessageAnswer Show(Window* owner, const std::string& text, const std::string& caption,
                       MessageIcon icon, MessageButtons buttons) override;
    void Beep(MessageIcon icon) override;
};

}  // namespace platform
