#include "app/guarded_run.h"

#include <exception>
#include <string>

#include "platform/message_box.h"

namespace {

// The main window's title, so the box reads as the program's.
constexpr char kFailureCaption[] = "Tarrow";

}  // namespace

int RunGuarded(CAppBase& app) {
    std::string failure;
    try {
        app.InitInstance();
        return 0;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unexpected failure";
    }
    platform::MessageBoxes().Show(nullptr, failure, kFailureCaption, platform::MessageIcon::kError,
                                  platform::MessageButtons::kOk);
    return 1;
}
