#pragma once

#include "tools/assetgen/Picture.h"

namespace assetgen {

// Single pictures that more than one family of assets (or the preview screens) draws again.
Picture enemyFrame(int kind);          // kind 0-9, 84 x 67, nose down
Picture bossFrame(int boss);           // boss 1-7 at its battle content size
Picture bossNamePlate(int boss);       // boss 1-7
Picture bulletPicture(int number);     // BulletNN_01 for the numbers the game fires
Picture mapLayer(int map, int layer);  // 0 main, 1 backdrop, 2 low, 3-6 middle pieces
Picture titleLogo(double scale);       // the game's title lettering
// The parts of the hangar's armature, which lives in the select screen's atlas.
Picture hangarGlow();                  // 300 x 300
Picture hangarRing();                  // 320 x 320
Picture hangarSpark();                 // 24 x 24

} // namespace assetgen
