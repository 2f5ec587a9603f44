/*
 * Supplies the std::error_category that gives FileError codes their name and message.
 */
#include "platform/file_error.h"

#include <string>

namespace platform {

namespace {

class FileErrorCategoryImpl : public std::error_category {
  public:
    const char* name() const noexcept override { return "tarrow-file"; }
    std::string message(int code) const override {
        switch (static_cast<FileError>(code)) {
            case FileError::kNotRegularFile:
                return "Not a regular file";
        }
        return "Unknown file error";
    }
};

}  // namespace

const std::error_category& FileErrorCategory() {
    // Error categories compare by address, so a single shared instance is needed; it is built on
    // the first call.
    static const FileErrorCategoryImpl category;
    return category;
}

}  // namespace platform
