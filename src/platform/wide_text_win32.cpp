/*
 * Sizes the UTF-16 result with a first conversion call and fills it with a second; empty text
 * returns early, since the system call rejects a length of zero.
 */
#include "platform/wide_text_win32.h"

#include <windows.h>

namespace platform {

std::wstring WideFromUtf8(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            length);
    }
    return wide;
}

}  // namespace platform
