#pragma once

#include "Classes/data/GameTypes.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class Sprite;
class SpriteFrameCache;
} // namespace engine


// An air enemy: a fighter or bomber released from the level's spawn list. It flies the fixed
// path of its attitude, fires only while the path holds it in an attack pause, rams the
// player's plane, flashes red when hit, explodes, drops items and removes itself. It lives in
// the battle layer's air-enemy container (enemy -> container -> battle layer).
//
// States: 0 new, 1 flying, 2 attacking, 3 exploding, 4 finished (removed on the next update).
class CEnemy : public engine::Node {
public:
    static constexpr int kTag = 10000;

    static CEnemy* createEnemy(ENEMY_KINDS kind, FLY_DATA data, ENEMY_WEAPON weapon);
    ~CEnemy() override;

    void createSprite(ENEMY_KINDS kind);
    void enemyUpdate(float dt);
    void fireBullet(float dt);
    void boundPlayer();
    void underAttack(int damage);
    // The centre of the enemy lies inside the screen, short of the 60 px band at the top.
    bool isInScene() const;
    // Only an enemy that is still flying and on the screen can be hit by bullets.
    bool isCheck() const { return state <= 2 && isInScene(); }
    void runEffect();
    void removeSelf();
    void attackCallback();
    void finishCallback();

    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    ENEMY_KINDS kind{};
    int spriteNo = 0;
    int score = 0;
    float speed = 0.0f;
    int hp = 0;
    int damage = 0;
    std::vector<engine::Sprite*> bodySprites; // children of the enemy
    int frameIndex = 0;
    engine::Sprite* effectNode = nullptr; // child of the enemy
    int state = 0;
    ENEMY_WEAPON weapon{};
    FLYING_ATTITUDE attitude{};
    engine::Vec2 startPos;
    float fireInterval = 0.0f;
    float fireTimer = 3.0f;
    int shotCount = 0;
    bool isNormalColour = true;
    float flashTimer = 0.0f;

protected:
    CEnemy() = default;

private:
    void startFlight();
    // Death by a hit or by ramming: score, sound, kill count and the explosion.
    void die();
};
