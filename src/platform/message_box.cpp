#include "platform/message_box.h"

#include <cstdio>

namespace platform {

namespace {

class HeadlessMessageBoxes : public MessageBoxService {
  public:
    MessageAnswer Show(Window*, const std::string& text, const std::string& caption, MessageIcon,
                       MessageButtons buttons) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return buttons == MessageButtons::kYesNo ? MessageAnswer::kNo : MessageAnswer::kOk;
    }
};

HeadlessMessageBoxes headless;
MessageBoxService* installed = nullptr;

}  // namespace

MessageBoxService& MessageBoxes() {
    return installed != nullptr ? *installed : headless;
}

void InstallMessageBoxes(MessageBoxService* service) {
    installed = service;
}

}  // namespace platform
