#include "platform/dialog_template.h"

namespace platform {

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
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
