#pragma once

#include <string>

namespace assetgen {

// Mock screens composed from the baked atlases the way the game places them (a battle of each
// level with HUD, the title and the hangar), for judging the art in context.
bool writePreviews(const std::string& assetsDir, const std::string& outDir);

} // namespace assetgen
