#pragma once

#include <string>

namespace assetgen {

// Mock screens composed from the baked atlases the way the game places them (a battle of each
// level with HUD, the title) and the widget screens drawn from their layout files (the title's
// pause panel, the select screen's tabs and pop-ups, the battle's stop, resurrection and
// statistics panels), plus a board of every widget picture, for judging the art in context.
// `layoutsDir` holds the hand-written layouts (`UI/**/*.ExportJson`).
bool writePreviews(const std::string& assetsDir, const std::string& layoutsDir,
                   const std::string& boldFont, const std::string& outDir);

} // namespace assetgen
