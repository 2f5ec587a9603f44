/*
 * Notes each box before choosing its answer, so shown() also lists boxes that no queued answer
 * covered; a queued answer is used once and is not checked against the box's buttons.
 */
#include "platform/message_box_scripted.h"

namespace platform {

MessageAnswer ScriptedMessageBoxes::Show(Window* owner, const std::string& text,
                                         const std::string& caption, MessageIcon icon,
                                         MessageButtons buttons) {
    shown_.push_back({owner, text, caption, icon, buttons});
    if (answers_.empty()) {
        return buttons == MessageButtons::kYesNo ? MessageAnswer::kYes : MessageAnswer::kOk;
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace platform
