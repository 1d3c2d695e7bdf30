#pragma once

#include "tools/assetgen/Picture.h"

#include <string>

namespace assetgen {

// The program's icon for desktop menus and task bars: the first player plane on a round sky
// badge, drawn at `size` x `size` pixels (drawn at each size, not scaled, so small icons stay
// sharp).
Picture appIcon(int size);

// Writes <dir>/<n>x<n>/apps/<name>.png for the hicolor sizes the install lays out (64, 128,
// 256); false, with a message, when one cannot be written.
bool writeAppIcons(const std::string& dir, const std::string& name);

} // namespace assetgen
