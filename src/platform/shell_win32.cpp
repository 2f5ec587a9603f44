/*
 * Opens links, looks up the web-page class and its command in the registry, and starts programs on
 * Windows. Each operation finishes within its call, so an opening is handed back with its verdict
 * already decided. A browser lookup takes two steps: the class name from DefaultWebBrowser goes
 * into OpenCommandOf, whose command line SplitCommand can break into the vector StartProgram
 * takes. Registry and process calls use UTF-16, converted to and from UTF-8 at the edges. The
 * object's only state is whether its COM initialisation must be undone.
 */
#include "platform/shell_win32.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/wide_text_win32.h"
#include "platform/windows_command_line.h"

namespace platform {

namespace {

constexpr long long kShellSuccessAbove = 32;
// ShellExecuteA's own failure codes beside the system errors it passes on.
constexpr long long kShellOutOfResources = 0;
constexpr long long kShellAccessShare = 26;
constexpr long long kShellAssociationIncomplete = 27;
constexpr long long kShellDdeTimeout = 28;
constexpr long long kShellDdeFailed = 29;
constexpr long long kShellDdeBusy = 30;
constexpr long long kShellNoAssociation = 31;
constexpr long long kShellDllNotFound = 32;
constexpr char kOpenCommandSuffix[] = "\\shell\\open\\command";
constexpr char kWebPageClass[] = ".htm";
// Registry values above this size are not commands or class names.
constexpr DWORD kRegistryValueLimit = 32768;

// UTF-16 from the registry as the UTF-8 the rest of the program uses.
std::string Utf8FromWide(const std::wstring& text) {
    // A zero input length is an error to WideCharToMultiByte, so empty text is answered before the
    // call.
    if (text.empty()) {
        return {};
    }
    // The first call only measures. With an explicit input length no terminator is counted, so the
    // result has exactly the text's bytes; a failed measurement yields an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                            length, nullptr, nullptr);
    }
    return narrow;
}

// The default value of a key under HKEY_CLASSES_ROOT, or none.
std::optional<std::string> ClassesRootDefault(const std::string& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, WideFromUtf8(subKey).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    // Asks for type and size alone, so an unsuitable value is turned away before a buffer is
    // allocated.
    LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
    std::wstring value;
    if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) &&
        size <= kRegistryValueLimit) {
        // The extra character leaves room for a terminator, which registry strings may lack, and
        // covers an odd byte count. An 18-byte value gets 10 characters.
        value.resize(size / sizeof(wchar_t) + 1);
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, nullptr, nullptr, &type,
                                  reinterpret_cast<BYTE*>(value.data()), &size);
    } else {
        // Shares the failure path below, so the key is closed whatever the outcome.
        status = ERROR_INVALID_DATA;
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Cuts at the first terminator within the bytes actually read: "htmlfile" stored in 18 bytes
    // gives a bound of 9 and a length of 8.
    value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
    if (type == REG_EXPAND_SZ) {
        std::wstring expanded(kRegistryValueLimit, L'\0');
        const DWORD length = ExpandEnvironmentStringsW(value.c_str(), expanded.data(),
                                                       static_cast<DWORD>(expanded.size()));
        // The returned length includes the terminator; one above the buffer's size means the
        // expansion did not fit.
        if (length == 0 || length > expanded.size()) {
            return std::nullopt;
        }
        expanded.resize(length - 1);
        value = expanded;
    }
    return Utf8FromWide(value);
}

}  // namespace

// Results above 32 carry no further meaning: 33 and 42 both give kOpened, while 31 gives
// kNoHandler and 2 gives kLinkNotFound.
ShellOutcome ShellExecuteOutcome(long long result) {
    if (result > kShellSuccessAbove) {
        return ShellOutcome::kOpened;
    }
    switch (result) {
        case kShellOutOfResources:
            return ShellOutcome::kOutOfResources;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ShellOutcome::kLinkNotFound;
        case ERROR_ACCESS_DENIED:
        case kShellAccessShare:
            return ShellOutcome::kAccessDenied;
        case ERROR_NOT_ENOUGH_MEMORY:
            return ShellOutcome::kOutOfMemory;
        case ERROR_BAD_FORMAT:
            return ShellOutcome::kNotAProgram;
        case kShellAssociationIncomplete:
            return ShellOutcome::kLinkRefused;
        case kShellNoAssociation:
            return ShellOutcome::kNoHandler;
        case kShellDllNotFound:
            return ShellOutcome::kProgramMissing;
        case kShellDdeTimeout:
        case kShellDdeFailed:
        case kShellDdeBusy:
        default:
            return ShellOutcome::kOutOfResources;
    }
}

// Here a missing file is the program itself, so error 2 gives kProgramMissing, where
// ShellExecuteOutcome blames the link.
ShellOutcome StartErrorOutcome(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ShellOutcome::kProgramMissing;
        case ERROR_ACCESS_DENIED:
            return ShellOutcome::kAccessDenied;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
            return ShellOutcome::kNotAProgram;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ShellOutcome::kOutOfMemory;
        default:
            return ShellOutcome::kOutOfResources;
    }
}

Win32Shell::Win32Shell()
    : comReady_(
          SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

// Every successful CoInitializeEx, including S_FALSE for a thread already initialised, needs one
// CoUninitialize on that same thread; a failed one must have none.
Win32Shell::~Win32Shell() {
    if (comReady_) {
        CoUninitialize();
    }
}

std::unique_ptr<LinkOpening> Win32Shell::OpenLink(const std::string& link) {
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", link.c_str(), nullptr, nullptr, SW_SHOW);
    // The HINSTANCE is merely a status number in a handle's type, so nothing has to be released.
    return std::make_unique<DecidedOpening>(ShellExecuteOutcome(reinterpret_cast<INT_PTR>(result)));
}

std::optional<std::string> Win32Shell::DefaultWebBrowser() {
    return ClassesRootDefault(kWebPageClass);
}

std::optional<std::string> Win32Shell::OpenCommandOf(const std::string& entryId) {
    // A class whose default value is empty comes back as an empty string, not as none, so it is
    // stopped here.
    if (entryId.empty()) {
        return std::nullopt;
    }
    return ClassesRootDefault(entryId + kOpenCommandSuffix);
}

ShellOutcome Win32Shell::StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        return ShellOutcome::kProgramMissing;
    }
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::wstring commandLine = WideFromUtf8(JoinWindowsCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name given, Windows takes the program from the command line's first
    // argument and searches for it, PATH included. FALSE keeps inheritable handles out of the new
    // process.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return StartErrorOutcome(GetLastError());
    }
    // Closing both handles does not end the program; keeping them would leak two per start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ShellOutcome::kOpened;
}

// The default splitter treats a backslash inside quotes as an escape and would turn
// "C:\Apps\b.exe" into C:Appsb.exe.
std::vector<std::string> Win32Shell::SplitCommand(const std::string& command) {
    return SplitWindowsCommandLine(command);
}

}  // namespace platform
