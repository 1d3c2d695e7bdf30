#include "platform/desktop/GameFolders.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;

std::vector<std::string> existingFolders(const std::vector<std::string>& candidates) {
    std::vector<std::string> folders;
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as missing instead
        // of throwing.
        if (!candidate.empty() && fs::is_directory(candidate, ec)) {
            folders.push_back(candidate);
        }
    }
    return folders;
}

std::string installedAssetsFolder(const std::string& programFolder) {
    if (programFolder.empty()) {
        return {};
    }
    // <prefix>/bin/ -> <prefix>/share/cirrus/assets, written without "..", for log lines.
    const fs::path bin = fs::path(programFolder).lexically_normal();
    // A trailing slash leaves an empty last component: "/usr/bin/" first becomes "/usr/bin" and
    // then "/usr", while "/usr/bin" needs just the one step up.
    const fs::path prefix = (bin.has_filename() ? bin : bin.parent_path()).parent_path();
    return (prefix / "share" / "cirrus" / "assets").string();
}

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::string folder(base);
    // SDL hands over ownership of the string, so it is freed once the copy is made.
    SDL_free(base);
    return folder;
}

bool isInstalledProgram(const std::string& programFolder, const std::string& buildFolder) {
    if (programFolder.empty()) {
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(installedAssetsFolder(programFolder), ec)) {
        return true;
    }
    // Compared as real paths: a symbolic link to the build's folder is that folder.
    std::error_code programError;
    std::error_code buildError;
    const fs::path program = fs::weakly_canonical(programFolder, programError);
    const fs::path build = fs::weakly_canonical(buildFolder, buildError);
    if (programError || buildError || build.empty()) {
        // Not to be told: taken for an install, which borrows nothing from a build tree.
        return true;
    }
    return program.lexically_relative(build) != ".";
}

bool isInstalledProgram(const std::string& programFolder) {
    return isInstalledProgram(programFolder, CIRRUS_BUILD_PROGRAM_DIR);
}

std::vector<std::string> assetSearchPaths(const std::string& assetsFlag,
                                          const std::string& programFolder) {
    if (isInstalledProgram(programFolder)) {
        return existingFolders({assetsFlag, installedAssetsFolder(programFolder)});
    }
    return existingFolders(
        {assetsFlag, CIRRUS_BUILD_ASSETS_DIR, CIRRUS_SOURCE_ASSETS_DIR, CIRRUS_INSTALL_ASSETS_DIR});
}

namespace {

bool isAbsoluteFolder(const char* value) {
    return value && fs::path(value).is_absolute();
}

// Makes `folder` and whatever of its parents is missing, private to the user as the XDG rule
// asks of the folders it makes.
bool makeFolders(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        return true;
    }
    if (folder.has_relative_path() && folder.parent_path() != folder &&
        !makeFolders(folder.parent_path())) {
        return false;
    }
    // Only a folder made here is made private; one made meanwhile by someone else is theirs.
    if (fs::create_directory(folder, ec)) {
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
    return fs::is_directory(folder, ec);
}

} // namespace

std::string userDataFolder(const char* xdgDataHome, const char* home) {
    fs::path base;
    if (isAbsoluteFolder(xdgDataHome)) {
        base = xdgDataHome;
    } else if (isAbsoluteFolder(home)) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return ((base / "CirrusStrike").lexically_normal() / "").string();
}

std::string dataFolder(const std::string& dataDirFlag) {
    if (!dataDirFlag.empty()) {
        return dataDirFlag;
    }
    const std::string folder = userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty() || !makeFolders(fs::path(folder).parent_path())) {
        return {};
    }
    return folder;
}

} // namespace host
