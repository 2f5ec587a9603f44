#pragma once

// Opening links and starting the desktop's web browser. Nothing here passes through a command
// shell: programs are started from an argument vector.
//
// Results follow the convention of the desktop opener this stands in for: a value above 32 is
// success; 0 to 32 are failure codes (2 file not found, 5 access denied, 8 out of memory,
// 11 not an executable, 31 no application associated with the link).

#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kShellSuccess = 33;
inline constexpr int kShellOutOfResources = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellBadExecutable = 11;
inline constexpr int kShellAssociationIncomplete = 27;
inline constexpr int kShellNoAssociation = 31;

class ShellService {
  public:
    virtual ~ShellService() = default;
    // Opens `link` (a web address, "mailto:..." or a file) with the desktop's opener.
    virtual int OpenLink(const std::string& link) = 0;
    // The desktop entry id of the default web browser ("firefox.desktop"), or none.
    virtual std::optional<std::string> DefaultWebBrowser() = 0;
    // The command line that opens a link with the desktop entry `entryId`: its Exec line with the
    // field codes as written there ("firefox %u"), or none.
    virtual std::optional<std::string> OpenCommandOf(const std::string& entryId) = 0;
    // Starts argv[0] (searched in PATH) with its arguments and does not wait for it.
    virtual int StartProgram(const std::vector<std::string>& argv) = 0;
};

// The installed backend (borrowed), or the POSIX one.
ShellService& Shell();
// Installs a backend; none restores the POSIX one. The caller keeps ownership.
void InstallShell(ShellService* service);

// Splits a command line into arguments: blanks and tabs separate, double quotes group, and a
// backslash inside quotes takes the next character literally.
std::vector<std::string> SplitCommandLine(const std::string& command);

}  // namespace platform
