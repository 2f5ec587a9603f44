#pragma once

// Message boxes on Win32: MessageBoxA over the owner's window, and MessageBeep.

#include "platform/message_box.h"

namespace platform {

class Win32MessageBoxes : public MessageBoxService {
  public:
    MessageAnswer Show(Window* owner, const std::string& text, const std::string& caption,
                       MessageIcon icon, MessageButtons buttons) override;
    void Beep(MessageIcon icon) override;
};

}  // namespace platform
