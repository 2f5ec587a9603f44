/*
 * Holds the process's one message box backend in a slot that MessageBoxes reads and
 * InstallMessageBoxes sets.
 */
#include "platform/message_box.h"

#include "platform/message_box_null.h"
#include "platform/service_slot.h"

namespace platform {

namespace {

constinit ServiceSlot<MessageBoxService, NullMessageBoxes> slot;

}  // namespace

MessageBoxService& MessageBoxes() {
    return slot.Get();
}

void InstallMessageBoxes(MessageBoxService* service) {
    slot.Install(service);
}

}  // namespace platform
