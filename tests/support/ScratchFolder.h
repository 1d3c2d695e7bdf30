#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// A new, empty folder in the system's temporary folder, removed with all it holds when the
// holder goes (also when an assertion ends the test early). `prefix` starts the folder's name,
// so one left behind by a killed run says which test made it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) {
            folder = pattern;
        } else {
            ADD_FAILURE() << "cannot make a scratch folder " << pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    std::string string() const { return folder.string(); }

private:
    std::filesystem::path folder;
};

} // namespace test_support
