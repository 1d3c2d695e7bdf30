#pragma once

#include <string>
#include <vector>

namespace host {

// The folders searched for assets, in order: the --assets folder, the build tree's generated
// assets, the source tree's hand-written assets, the installed share/cirrus/assets. Folders
// that do not exist are left out.
std::vector<std::string> assetSearchPaths(const std::string& assetsFlag);

// The same rule over any list of candidates (empty entries and missing folders left out).
std::vector<std::string> existingFolders(const std::vector<std::string>& candidates);

// Where settings and saves go: the --data-dir folder, else the user's data folder
// (SDL_GetPrefPath, ~/.local/share/CirrusStrike/ on Linux). Empty when neither is available.
std::string dataFolder(const std::string& dataDirFlag);

} // namespace host
