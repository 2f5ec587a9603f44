/*
 * Answers two questions about dialog templates: which kinds draw text, and which control has an
 * id.
 */
#include "platform/dialog_template.h"

namespace platform {

bool DrawsText(ControlKind kind) {
    return kind == ControlKind::kStaticText || kind == ControlKind::kEdit ||
           kind == ControlKind::kPushButton || kind == ControlKind::kDefaultPushButton;
}

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    // Several controls may share this id, so a match would be arbitrary. For other duplicates the
    // first wins.
    if (controlId == kNoControlId) {
        return nullptr;
    }
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace platform
