#pragma once

namespace engine {
class Scene;
}

// The scene of a battle of the chosen level and plane, which the select screens switch to when
// the player starts a level. The battle makes it (Classes/battle/GameScene.cpp): the screens
// start a battle without knowing anything else of it, so the battle may use the screens' parts
// (their layout helpers, the way back to them) without the two leaning on each other.
engine::Scene* createBattleScene();
