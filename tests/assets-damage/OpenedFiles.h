#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace asset_damage {

// Notes which files of a folder (and its subfolders) are opened while it lives (inotify), so a
// run can tell which of the assets it actually read: a damaged file the game never opened
// cannot be blamed for a quiet log.
class OpenedFiles {
public:
    explicit OpenedFiles(const std::filesystem::path& folder);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    bool watching() const { return fd >= 0; }
    // The files opened so far, named relative to the folder ("UI/UI03.png").
    std::set<std::string> opened();

private:
    int fd = -1;
    // Watch descriptor -> folder relative to the watched one ("" for itself).
    std::map<int, std::string> folders;
    std::set<std::string> seen;
};

} // namespace asset_damage
