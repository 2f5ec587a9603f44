// Before any test runs, HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR point into a temporary folder of
// this process, so no test can write into the real home folder. The folder is removed at exit.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class IsolatedHome {
  public:
    IsolatedHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarrow-home-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/runtime");
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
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
