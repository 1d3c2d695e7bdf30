#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The picture shared by the player's plane and the air enemies: a row of body sprites, one per
// banking frame, of which one shows at a time, and an empty effect sprite on top that plays the
// explosion.
struct CraftPicture {
    std::vector<engine::Sprite*> bodySprites; // children of the craft
    std::size_t middle = 0;                   // the level frame, shown first
    engine::Sprite* effectNode = nullptr;     // child of the craft
};

// Adds the body row and the effect sprite to `craft`, all centred on `centre`. `frameName(i)`
// names frame i (1 to 32); the row ends at the first frame the sprite-frame cache lacks.
CraftPicture addCraftPicture(engine::Node& craft, engine::Vec2 centre,
                             const std::function<std::string(int)>& frameName);

// Colours every body sprite: the red of a hit flash, or the colour it ends on.
void tintBody(const std::vector<engine::Sprite*>& bodySprites, const engine::Color3B& colour);

// Plays the explosion frames `pattern` ("Explode01%02d.png") on the effect sprite, `delay`
// seconds each, then calls `done`.
void runExplosion(engine::Sprite& effectNode, const char* pattern, float delay,
                  std::function<void()> done);
