#include "convert/output_name.h"

namespace {

constexpr const char* kAnsExtension = ".ans";
constexpr const char* kAnsLetters = "ans";
constexpr std::size_t kReplacedSuffix = 3;

}  // namespace

std::string DeriveOutputPath(const std::string& input) {
    if (input.size() < kReplacedSuffix) {
        return input + kAnsExtension;
    }
    return input.substr(0, input.size() - kReplacedSuffix) + kAnsLetters;
}
