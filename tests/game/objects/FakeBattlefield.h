#pragma once

#include "Classes/objects/Battlefield.h"
#include "Classes/objects/Player.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include "tests/support/TestEnvironment.h"

#include <string>
#include <vector>

namespace objects_test {

// The smallest battle an object can fly in: plain containers for the enemies, the bosses and
// each batch, an optional craft, and a count of what the objects asked of the battle as a
// whole. Nothing else runs: no waves, no map, no HUD, so a test sees one object's own doing.
class FakeBattlefield : public engine::Layer, public Battlefield {
public:
    static FakeBattlefield* create() {
        return engine::created(new FakeBattlefield(), &FakeBattlefield::init);
    }

    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        for (engine::Node** container :
             {&airLayer, &bossLayer, &playerBullets, &enemyBullets, &items, &trails}) {
            *container = engine::Node::create();
            addChild(*container);
        }
        return true;
    }

    // The craft the objects see; it joins the battle as the battle's own craft does.
    void setPlayer(CPlayer* craft) {
        if (player) {
            player->removeFromParent();
        }
        player = craft;
        if (craft) {
            addChild(craft);
        }
    }

    const std::vector<engine::Node*>& getAirEnemyArray() const override {
        return airLayer->getChildren();
    }
    const std::vector<engine::Node*>& getBossEnemyArray() const override {
        return bossLayer->getChildren();
    }
    void addBulletBatch(engine::Sprite* sprite) override { adopt(playerBullets, sprite); }
    void addABulletBatch(engine::Sprite* sprite) override { adopt(enemyBullets, sprite); }
    void addBBulletBatch(engine::Sprite* sprite) override { adopt(enemyBullets, sprite); }
    void addAirBulletBatch(engine::Sprite* sprite) override { adopt(enemyBullets, sprite); }
    void addItemBatch(engine::Sprite* sprite) override { adopt(items, sprite); }
    void addParticleBatchNode(engine::ParticleSystem* trail) override { adopt(trails, trail); }
    void hideBullet() override { ++skyClearings; }
    void shakeScreen() override { ++shakes; }
    bool holds(const engine::Node& node) const override { return node.getParent() == this; }
    BattleSight getSight() const override {
        BattleSight sight;
        sight.enemyShots = {enemyBullets, nullptr, nullptr};
        sight.items = items;
        return sight;
    }

    void onEnter() override {
        enterStage();
        engine::Layer::onEnter();
    }
    void onExit() override {
        engine::Layer::onExit();
        leaveStage();
    }
    ~FakeBattlefield() override { leaveStage(); }

    engine::Node* airLayer = nullptr;
    engine::Node* bossLayer = nullptr;
    engine::Node* playerBullets = nullptr;
    engine::Node* enemyBullets = nullptr; // all three enemy batches in one
    engine::Node* items = nullptr;
    engine::Node* trails = nullptr;
    int skyClearings = 0; // hideBullet() calls
    int shakes = 0;       // shakeScreen() calls

private:
    FakeBattlefield() : Battlefield(player, airLayer, bossLayer) {}

    static void adopt(engine::Node* container, engine::Node* node) {
        if (node) {
            container->addChild(node);
        }
    }

    engine::RefPtr<CPlayer> player;
};

// Puts a fake battlefield on stage in a scene of its own, with the pictures a battle loads.
inline FakeBattlefield* startFakeBattlefield(test_support::TestEnvironment& game) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : {"Enemy/Enemy", "effect/Effect", "effect/Effect01", "item/Item",
                              "bullet/Bullet", "player/Player"}) {
        frames.addSpriteFramesWithFile(std::string(atlas) + ".plist", std::string(atlas) + ".png");
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(FakeBattlefield::create());
    game.runScene(scene);
    return game.runningLayerAs<FakeBattlefield>();
}

} // namespace objects_test
