/*
 * Gives tests a scratch folder and small helpers to fill, read and list it. TempFolder gets its
 * path from MakeUniqueFolder once, builds file names from it, and removes the tree when it goes.
 * The helpers take plain paths, so they do not depend on a TempFolder.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace testing_support {

std::string MakeUniqueFolder(const std::string& prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    // An error, from finding the temporary folder or from creating one in it, ends the loop; only
    // a taken name leads to another try.
    for (int attempt = 0; attempt < 100 && !error; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 10; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        // create_directory is false, without an error, for a name that is taken.
        if (std::filesystem::create_directory(temporary / name, error)) {
            return (temporary / name).string();
        }
    }
    return {};
}

TempFolder::TempFolder() : path_(MakeUniqueFolder("tarrow-test-")) {
    if (path_.empty()) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken away its own rights to the folder, without which the entries could not
    // be removed. Errors go to the ignored code, so they do not throw out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return path_ + "/" + name;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    // A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    // The iteration order is unspecified, hence the sort below. A folder that cannot be opened
    // throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
