#pragma once

#include <string>
#include <vector>

namespace host {

// The folders searched for assets, in order. An installed program (isInstalledProgram)
// searches the --assets folder, then its installed assets, and nothing else: a build tree that
// still exists may hold another version's assets. The program the build made, where it made
// it, searches the --assets folder, the build tree's generated assets, the source tree's
// hand-written assets, then the configured install prefix's share/cirrus/assets. Folders that
// do not exist are left out. `programFolder` is the program's own folder (programFolder();
// empty: not known).
std::vector<std::string> assetSearchPaths(const std::string& assetsFlag,
                                          const std::string& programFolder);

// <programFolder>/../share/cirrus/assets, where an install puts the assets; empty when
// `programFolder` is.
std::string installedAssetsFolder(const std::string& programFolder);

// Whether the program in `programFolder` is an installed one: any but the one the build made
// in `buildFolder`, where the build tree's program sits (so a removed share/cirrus/assets does
// not turn an install back into a build), and any with its installed assets beside it. Not when
// the program's folder is not known (empty).
bool isInstalledProgram(const std::string& programFolder, const std::string& buildFolder);

// The same against the folder this build made its program in.
bool isInstalledProgram(const std::string& programFolder);

// The folder of the running program (SDL_GetBasePath, which follows /proc/self/exe); empty when
// it cannot be told.
std::string programFolder();

// The same rule over any list of candidates (empty entries and missing folders left out).
std::vector<std::string> existingFolders(const std::vector<std::string>& candidates);

// Where settings and saves go: the --data-dir folder, else the user's data folder
// (userDataFolder from the environment, made when missing). Empty when neither is available.
std::string dataFolder(const std::string& dataDirFlag);

// The user's data folder by the XDG rule, from the values of XDG_DATA_HOME and HOME (null when
// unset): <XDG_DATA_HOME>/CirrusStrike/ when that is an absolute path, else
// <HOME>/.local/share/CirrusStrike/ when HOME is one; empty otherwise. An empty or relative
// value would put the saves at the filesystem root or under the working folder.
std::string userDataFolder(const char* xdgDataHome, const char* home);

} // namespace host
