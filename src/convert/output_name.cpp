#include "convert/output_name.h"

#include "platform/files.h"

namespace {

constexpr const char* kAnsExtension = ".ans";
constexpr const char* kAnsLetters = "ans";
constexpr std::size_t kReplacedSuffix = 3;

// Where the file name starts within the path.
std::size_t FileNameStart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (platform::IsPathSeparator(path[i - 1])) {
            return i;
        }
    }
    return 0;
}

// The index of the extension's dot, or npos when the file name has none. A leading dot (a hidden
// file's name) starts no extension.
std::size_t ExtensionDot(const std::string& path) {
    const std::size_t nameStart = FileNameStart(path);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) {
        return std::string::npos;
    }
    return dot;
}

}  // namespace

std::string DeriveOutputPath(const std::string& input) {
    const std::size_t dot = ExtensionDot(input);
    return (dot == std::string::npos ? input : input.substr(0, dot)) + kAnsExtension;
}

std::string DeriveDialogOutputPath(const std::string& input) {
    const std::size_t dot = ExtensionDot(input);
    if (dot == std::string::npos || input.size() - dot - 1 < kReplacedSuffix) {
        return DeriveOutputPath(input);
    }
    return input.substr(0, input.size() - kReplacedSuffix) + kAnsLetters;
}

std::string FileNameOf(const std::string& path) {
    return path.substr(FileNameStart(path));
}

std::string PathInFolder(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || platform::IsPathSeparator(folder.back())) {
        return folder + fileName;
    }
    return folder + platform::kPathSeparator + fileName;
}
