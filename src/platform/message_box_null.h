#pragma once

// The message boxes of a program without windows: nothing is shown; a box is answered OK, and a
// question No, so that nothing is done that a user did not agree to.

#include "platform/message_box.h"

namespace platform {

class NullMessageBoxes : public MessageBoxService {
  public:
    MessageAnswer Show(Window*, const std::string&, const std::string&, MessageIcon,
                       MessageButtons buttons) override {
        return buttons == MessageButtons::kYesNo ? MessageAnswer::kNo : MessageAnswer::kOk;
    }
};

}  // namespace platform
