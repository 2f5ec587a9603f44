#pragma once

// Message boxes on FLTK: a modal box with the caption, an icon mark and OK or Yes and No.

#include "platform/message_box.h"

namespace platform {

class FltkMessageBoxes : public MessageBoxService {
  public:
    MessageAnswer Show(Window* owner, const std::string& text, const std::string& caption,
                       MessageIcon icon, MessageButtons buttons) override;
    void Beep(MessageIcon icon) override;
};

}  // namespace platform
