/*
 * Translates an icon and a button set into MessageBoxA flags, and the pressed button back into a
 * MessageAnswer. Beep uses the same icon table, so the sound matches the picture.
 */
#include "platform/message_box_win32.h"

#include <windows.h>

#include "platform/window_win32.h"

namespace platform {

namespace {

UINT IconFlags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kError:
            return MB_ICONERROR;
        case MessageIcon::kQuestion:
            return MB_ICONQUESTION;
        case MessageIcon::kInformation:
            return MB_ICONINFORMATION;
        case MessageIcon::kWarning:
            return MB_ICONEXCLAMATION;
        case MessageIcon::kNone:
            break;
    }
    return 0;
}

}  // namespace

MessageAnswer Win32MessageBoxes::Show(Window* owner, const std::string& text,
                                      const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons) {
    const UINT flags = IconFlags(icon) | (buttons == MessageButtons::kYesNo ? MB_YESNO : MB_OK);
    const int answer = MessageBoxA(HandleOf(owner), text.c_str(), caption.c_str(), flags);
    ThrowKeptException();  // of a timer that ran inside the box's own loop
    if (buttons == MessageButtons::kOk) {
        return MessageAnswer::kOk;
    }
    // Only IDYES counts as consent: the 0 that MessageBoxA returns on failure becomes No as well.
    return answer == IDYES ? MessageAnswer::kYes : MessageAnswer::kNo;
}

void Win32MessageBoxes::Beep(MessageIcon icon) {
    // MessageBeep takes the same icon flags as MessageBoxA; MB_OK asks for the default sound.
    MessageBeep(icon == MessageIcon::kNone ? MB_OK : IconFlags(icon));
}

}  // namespace platform
