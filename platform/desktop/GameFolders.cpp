/*
 * Works out where the game reads its assets and where it keeps its data. The asset search derives
 * the installed folder from the program's own folder, and whether that folder exists decides which
 * candidate list is filtered and returned. An empty string stands for an unknown folder
 * throughout.
 */
#include "platform/desktop/GameFolders.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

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

std::vector<std::string> assetSearchPaths(const std::string& assetsFlag,
                                          const std::string& programFolder) {
    const std::string installed = installedAssetsFolder(programFolder);
    std::error_code ec;
    if (!installed.empty() && fs::is_directory(installed, ec)) {
        return existingFolders({assetsFlag, installed});
    }
    return existingFolders(
        {assetsFlag, CIRRUS_BUILD_ASSETS_DIR, CIRRUS_SOURCE_ASSETS_DIR, CIRRUS_INSTALL_ASSETS_DIR});
}

std::vector<std::string> assetSearchPaths(const std::string& assetsFlag) {
    return assetSearchPaths(assetsFlag, programFolder());
}

std::string dataFolder(const std::string& dataDirFlag) {
    if (!dataDirFlag.empty()) {
        return dataDirFlag;
    }
    char* pref = SDL_GetPrefPath("", "CirrusStrike");
    if (!pref) {
        return {};
    }
    std::string folder(pref);
    SDL_free(pref);
    return folder;
}

} // namespace host
