/*
 * Turns a file name into a full path by trying the search folders in order, then reads the file
 * whole through readFileAt. Both getters share readWhole, which logs a failure once per name and
 * returns nullopt. The set of names already reported is emptied whenever the folders change. The
 * writable folder is kept apart from the search folders.
 */
#include "engine/base/FileUtils.h"

#include "engine/base/FileReader.h"
#include "engine/base/Log.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

namespace {

// A folder named relative to the working directory, in full: what is found in it is then named
// in full too, so a found path handed back (to read the file) is not searched for again.
std::string fullFolder(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    // If no absolute path can be worked out, the name stays as given. Otherwise, under /home,
    // "a/../assets" becomes /home/assets; this works on the text alone, without following links.
    return ec ? path : full.lexically_normal().string();
}

} // namespace

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (std::string& path : paths) {
        path = fullFolder(path);
    }
    searchPaths = std::move(paths);
    reported.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    reported.clear();
    if (front) {
        // Put first, the folder's files hide files of the same name in the later folders.
        searchPaths.insert(searchPaths.begin(), fullFolder(path));
    } else {
        searchPaths.push_back(fullFolder(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    std::error_code ec;
    fs::path name(filename);
    if (name.is_absolute()) {
        return fs::is_regular_file(name, ec) ? filename : std::string{};
    }
    for (const std::string& folder : searchPaths) {
        fs::path candidate = fs::path(folder) / name;
        // With an error code passed in, a folder that is missing or can't be entered counts as no
        // match instead of throwing, and the search goes on.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::optional<std::vector<std::uint8_t>>
FileUtils::getDataFromFile(const std::string& filename) const {
    return readWhole<std::vector<std::uint8_t>>(filename);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    return readWhole<std::string>(filename);
}

template <typename Buffer>
std::optional<Buffer> FileUtils::readWhole(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        if (firstReport(filename)) {
            log("FileUtils: file not found: %s", filename.c_str());
        }
        return std::nullopt;
    }
    std::string error;
    std::optional<Buffer> data = readFileAt<Buffer>(path, error);
    if (!data && firstReport(path)) {
        log("FileUtils: cannot read %s: %s", path.c_str(), error.c_str());
    }
    return data;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath = path;
    // Callers can append a file name directly. An empty path stays empty, as adding the slash
    // would turn it into the root folder.
    if (!writablePath.empty() && writablePath.back() != '/') {
        writablePath += '/';
    }
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath.empty()) {
        std::error_code ec;
        // Runs on every call, so a folder deleted meanwhile is made again. A failure is only
        // logged: the path is returned all the same.
        fs::create_directories(writablePath, ec);
        if (ec) {
            log("FileUtils: cannot create data folder %s: %s", writablePath.c_str(),
                ec.message().c_str());
        }
    }
    return writablePath;
}

} // namespace engine
