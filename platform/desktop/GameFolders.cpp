#include "platform/desktop/GameFolders.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>

namespace host {

std::vector<std::string> existingFolders(const std::vector<std::string>& candidates) {
    std::vector<std::string> folders;
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (!candidate.empty() && std::filesystem::is_directory(candidate, ec)) {
            folders.push_back(candidate);
        }
    }
    return folders;
}

std::vector<std::string> assetSearchPaths(const std::string& assetsFlag) {
    return existingFolders(
        {assetsFlag, CIRRUS_BUILD_ASSETS_DIR, CIRRUS_SOURCE_ASSETS_DIR, CIRRUS_INSTALL_ASSETS_DIR});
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
