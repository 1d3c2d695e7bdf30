#pragma once

#include "Classes/data/GameTypes.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

namespace engine {
class AudioEngine;
class SpriteFrameCache;
} // namespace engine

class CPlayer;

// A dropped item in the battle layer's item batch (item -> batch -> battle layer). The power
// item (kind 2) drifts diagonally, bounces off the screen edges and shrinks for 10 s; gems
// (11, 12, 13) are thrown up and fall off the bottom. A live craft within 200 px pulls any
// item in; touching the craft collects it.
//
// States: 0 new, 1 drifting or falling, 2 pulled to the craft, 3 to be removed.
class CProps : public engine::Sprite {
public:
    static CProps* createItem(ITEM_KINDS kind);
    ~CProps() override;

    void createSprite(ITEM_KINDS kind);
    void randomGemItem();
    void itemUpdate(float dt);
    void moveLogic(float dt);
    void attractMoveLogic(float dt);
    void collisionLogic();
    void onEnter() override;

    bool isGem() const;

    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    int state = 0;
    ITEM_KINDS kind{};
    float age = 0.0f;
    engine::Vec2 startPoint;
    int shrinkStep = 0;
    engine::Vec2 velocity;
    engine::RefPtr<CPlayer> target;
    engine::AudioEngine* audio = nullptr;

protected:
    CProps() = default;

private:
    void collect(CPlayer* craft);
};
