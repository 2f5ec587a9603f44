/*
 * Turns the codes of GetLastError into std::error_code. LastSystemError pairs the thread's code
 * with one shared category object. From then on the code carries only its number: message() asks
 * the system for the text when someone wants it, and default_error_condition() is consulted when
 * the code is compared with a std::errc value.
 */
#include <windows.h>

#include <string>

#include "platform/file_error.h"

namespace platform {

namespace {

// Win32 error codes, with the system's own text for each and the portable condition of the
// common ones, so that callers compare them with std::errc as they do errno values.
class Win32ErrorCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "win32"; }

    std::string message(int code) const override {
        char* text = nullptr;
        // The system allocates the buffer and stores its address in text, hence the cast of a
        // pointer to a pointer. Inserts are ignored because no arguments are passed for
        // placeholders such as %1.
        const DWORD length = FormatMessageA(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
        std::string message = length > 0 && text != nullptr ? std::string(text, length)
                                                            : "Error " + std::to_string(code);
        // The text has been copied by now. After a failure the pointer is still null, which
        // LocalFree accepts.
        LocalFree(text);
        // One line without the closing full stop, like the other systems' reasons.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                    message.back() == ' ' || message.back() == '.')) {
            message.pop_back();
        }
        return message;
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (code) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_DRIVE:
            case ERROR_BAD_NETPATH:
                return std::errc::no_such_file_or_directory;
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
            case ERROR_WRITE_PROTECT:
                return std::errc::permission_denied;
            case ERROR_FILE_EXISTS:
            case ERROR_ALREADY_EXISTS:
                return std::errc::file_exists;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                return std::errc::no_space_on_device;
            case ERROR_FILE_TOO_LARGE:
                return std::errc::file_too_large;
            case ERROR_DIRECTORY:
                return std::errc::not_a_directory;
            case ERROR_BROKEN_PIPE:
            case ERROR_NO_DATA:
                return std::errc::broken_pipe;
            case ERROR_NOT_ENOUGH_MEMORY:
            case ERROR_OUTOFMEMORY:
                return std::errc::not_enough_memory;
            case ERROR_FILENAME_EXCED_RANGE:
                return std::errc::filename_too_long;
            case ERROR_INVALID_NAME:
            case ERROR_INVALID_PARAMETER:
                return std::errc::invalid_argument;
            case ERROR_NOT_SAME_DEVICE:
                return std::errc::cross_device_link;
            default:
                // An unlisted code keeps its own number and category, so it equals no std::errc
                // value.
                return {code, *this};
        }
    }
};

}  // namespace

std::error_code LastSystemError() {
    // An error_code points to its category and compares it by address, so all calls must share one
    // object that outlives the call.
    static const Win32ErrorCategory category;
    return {static_cast<int>(GetLastError()), category};
}

}  // namespace platform
