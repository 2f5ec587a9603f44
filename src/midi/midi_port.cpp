#include "midi/midi_port.h"

namespace {

// The error text is read into a buffer of 256 characters, terminator included.
constexpr std::size_t kErrorTextCapacity = 256;

}  // namespace

bool CMidiPort::ShowError(const std::string& caption, platform::MessageIcon icon) const {
    if (lastResult_ == platform::MidiResult::kNoError) {
        return false;
    }
    std::string text = platform::Midi().ErrorText(lastResult_);
    if (text.size() >= kErrorTextCapacity) {
        text.resize(kErrorTextCapacity - 1);
    }
    platform::MessageBoxes().Show(nullptr, text, caption, icon, platform::MessageButtons::kOk);
    return true;
}
