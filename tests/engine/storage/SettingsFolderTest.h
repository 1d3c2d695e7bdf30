#pragma once

// The fixture of the settings store's tests: a fresh data folder per test, the store loaded
// from it, and a spare folder the store can move to so that a child process may own the first.

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace storage_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline fs::path makeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cirrus-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern;
}

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTempFolder();
        spare = makeTempFolder();
        savedWritablePath = engine::FileUtils::getInstance().getWritablePath();
        savedClock = engine::Clock::now();
        useFolder(folder);
    }

    void TearDown() override {
        engine::Clock::reset(savedClock);
        engine::UserDefault::setClockForNames(nullptr);
        engine::FileUtils::getInstance().setWritablePath(savedWritablePath);
        store().reload();
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove_all(spare, ec);
    }

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    static void useFolder(const fs::path& path) {
        engine::FileUtils::getInstance().setWritablePath(path.string());
        store().reload();
    }
    // The store moves to the spare folder and no longer holds `folder`, as if this copy of the
    // game had ended.
    void letGoOfFolder() const { useFolder(spare); }

    fs::path settingsPath() const { return folder / "settings.json"; }

    // Entries of the data folder whose name starts with `prefix`, sorted by name.
    std::vector<fs::path> entriesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<fs::path> keptAside() const { return entriesStartingWith("settings.json.corrupt"); }
    std::vector<fs::path> tempFiles() const { return entriesStartingWith("settings.json.tmp"); }

    fs::path folder;
    fs::path spare;
    std::string savedWritablePath;
    engine::TimeStamp savedClock;
};

} // namespace storage_test
