#pragma once

// UTF-8 text as the UTF-16 that the Win32 "W" functions take, for the few calls that have no ANSI
// form worth using.

#include <string>

namespace platform {

// The UTF-16 form of UTF-8 text; invalid sequences become U+FFFD.
std::wstring WideFromUtf8(const std::string& text);

}  // namespace platform
