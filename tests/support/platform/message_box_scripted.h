#pragma once

// A message-box backend for tests: records every box and answers from a script.

#include <deque>
#include <vector>

#include "platform/message_box.h"

namespace platform {

struct RecordedMessageBox {
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::kNone;
    MessageButtons buttons = MessageButtons::kOk;
};

class ScriptedMessageBoxes : public MessageBoxService {
  public:
    // Answers are taken in order; when the script is empty a box is answered OK, or Yes for
    // Yes/No buttons.
    void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }

    MessageAnswer Show(Window* owner, const std::string& text, const std::string& caption,
                       MessageIcon icon, MessageButtons buttons) override;

    void Beep(MessageIcon icon) override { beeps_.push_back(icon); }

    const std::vector<RecordedMessageBox>& shown() const { return shown_; }
    const std::vector<MessageIcon>& beeps() const { return beeps_; }
    void Forget() { shown_.clear(); }

  private:
    std::deque<MessageAnswer> answers_;
    std::vector<RecordedMessageBox> shown_;
    std::vector<MessageIcon> beeps_;
};

}  // namespace platform
