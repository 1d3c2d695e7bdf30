#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Finds asset files along a list of search folders and reads them whole.
// The default search order is: folders given with --assets, the build tree's assets,
// the installed share/cirrus/assets.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Folders named relative to the working directory are kept in full, as they name it now.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // Full path of the first match along the search folders; empty when there is none.
    // An absolute path is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole file contents, read in one go; nullopt when the file is missing, unreadable or not
    // a regular file (a folder, a FIFO: never waited on). The failure is logged the first time
    // for each name (a missing picture is asked for by every sprite that shows it); changing
    // the search folders lets it be logged again, as the answer may then differ.
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;

    // The user's data folder (settings and saves), created on demand; ends with '/'.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

private:
    template <typename Buffer> std::optional<Buffer> readWhole(const std::string& filename) const;
    // True the first time a failed read of `what` is reported.
    bool firstReport(const std::string& what) const { return reported.insert(what).second; }

    std::vector<std::string> searchPaths;
    mutable std::unordered_set<std::string> reported;
    std::string writablePath;
};

} // namespace engine
