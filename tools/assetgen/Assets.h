#pragma once

namespace assetgen {

class AssetWriter;

// Each call draws one family of assets and writes its atlases and picture files. Which atlas
// holds which frame follows where the game loads it (see README.md).
void writePlayerAssets(AssetWriter& out);  // player/Player, UI/SelectUI/plane_%d.png
void writeEnemyAssets(AssetWriter& out);   // Enemy/Enemy
void writeBossAssets(AssetWriter& out);    // level/Boss01..07
void writeBulletAssets(AssetWriter& out);  // bullet/Bullet, bullet/fire.png, TrackBall02.plist
void writeEffectAssets(AssetWriter& out);  // effect/Effect, effect/Effect01
void writeItemAssets(AssetWriter& out);    // item/Item
void writeLevelAssets(AssetWriter& out);   // level/Level01..05
void writeBattleUiAssets(AssetWriter& out); // UI/BossTips (HUD, warning, tip, stars), font/Font17
void writeMenuAssets(AssetWriter& out);    // UI/UI03, UI/UI04, UI/Logo, select screen, logo cards
void writeWidgetAssets(AssetWriter& out);  // UI/Common, UI/GameUI, the hangar's price tag

} // namespace assetgen
