#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths.insert(searchPaths.begin(), path);
    } else {
        searchPaths.push_back(path);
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
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath = path;
    if (!writablePath.empty() && writablePath.back() != '/') {
        writablePath += '/';
    }
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath.empty()) {
        std::error_code ec;
        fs::create_directories(writablePath, ec);
        if (ec) {
            log("FileUtils: cannot create data folder %s: %s", writablePath.c_str(),
                ec.message().c_str());
        }
    }
    return writablePath;
}

} // namespace engine
