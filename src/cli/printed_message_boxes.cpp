/*
 * Turns a message-box call into one flushed line on the error stream and returns an answer at
 * once, so no caller waits for a user.
 */
#include "cli/printed_message_boxes.h"

#include "cli/command_options.h"

platform::MessageAnswer CPrintedMessageBoxes::Show(platform::Window*, const std::string& text,
                                                   const std::string& caption,
                                                   platform::MessageIcon,
                                                   platform::MessageButtons buttons) {
    std::string line = std::string(kProgramName) + ": " + caption + ": " + text;
    // insert() reports true just for a line not yet in the set. A repeat prints nothing but still
    // gets its answer.
    if (printed_.insert(line).second) {
        // "\r\x1b[K": back to the line's start and blank it to its end.
        err_ << (onTerminal_ ? "\r\x1b[K" : "") << line << '\n';
        err_.flush();
    }
    return buttons == platform::MessageButtons::kYesNo ? platform::MessageAnswer::kNo
                                                       : platform::MessageAnswer::kOk;
}
