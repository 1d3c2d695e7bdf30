#pragma once

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class SpriteFrameCache;
} // namespace engine

// One explosion of the screen-clearing bomb. It appears at a random point of the middle of the
// screen, blasts in three parts with a growing shock ring, shakes the battle layer, deals 1000
// to every air enemy (and to the boss when the point lies on it), clears the enemy bullets, and
// removes itself once its ring has grown.
class CSuperBomb : public engine::Node {
public:
    static constexpr int kDamage = 1000;

    static CSuperBomb* createSuperBomb();
    ~CSuperBomb() override;

    void createSprite();
    void runExplode();
    void removeSelf();

    void onEnter() override;
    void onExit() override;

    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    engine::SpriteBatchNode* batch = nullptr; // child of the bomb
    engine::Sprite* centreBlast = nullptr;    // children of the batch
    engine::Sprite* rightBlast = nullptr;
    engine::Sprite* leftBlast = nullptr;
    engine::Sprite* shockRing = nullptr;

protected:
    CSuperBomb() = default;

private:
    void damageEverything();
};
