#pragma once

// Gives the program's application-data folder a place of the test's own for one scope: through
// $XDG_DATA_HOME, or on Windows, whose folder is the system's, by installing it in its place.

#include <string>

#ifdef _WIN32
#include "platform/files.h"
#else
#include "scoped_variable.h"
#endif

namespace testing_support {

class ScopedDataHome {
  public:
#ifdef _WIN32
    explicit ScopedDataHome(const std::string& folder) : saved_(platform::AppDataFolder()) {
        platform::InstallAppDataFolder(folder);
    }
    ~ScopedDataHome() {
        platform::InstallAppDataFolder(saved_);
    }
#else
    explicit ScopedDataHome(const std::string& folder)
        : variable_("XDG_DATA_HOME", folder.c_str()) {}
#endif
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

  private:
#ifdef _WIN32
    std::string saved_;
#else
    ScopedVariable variable_;
#endif
};

}  // namespace testing_support
