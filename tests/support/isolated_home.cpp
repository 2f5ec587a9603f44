// Before any test runs, HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR point into a temporary folder of
// this process, so no test can write into the real home folder. The folder is removed at exit.
// Windows names its application-data folder itself: the folder is installed in its place.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "environment.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

class IsolatedHome {
  public:
    IsolatedHome() {
        root_ = testing_support::MakeUniqueFolder("tarrow-home-");
        if (root_.empty()) {
            abort();
        }
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/runtime");
        testing_support::SetVariable("HOME", root_.c_str());
        testing_support::SetVariable("XDG_DATA_HOME", (root_ + "/data").c_str());
        testing_support::SetVariable("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str());
#ifdef _WIN32
        platform::InstallAppDataFolder(root_ + "\\data");
#endif
    }
    ~IsolatedHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

  private:
    std::string root_;
};

const IsolatedHome isolatedHome;

}  // namespace
