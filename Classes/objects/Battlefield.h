#pragma once

#include "Classes/objects/HitBoard.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

#include <array>
#include <vector>

class CPlayer;

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
namespace ui {
class WidgetLayer;
} // namespace ui
} // namespace engine

// What anyone watching a battle may read of it beyond its objects, as plain values: what the
// player sees on the HUD and the panels, and where the shots and items in flight are kept.
struct BattleSight {
    int state = 0; // the battle layer's state: 2 the level, 3 the boss, 8 statistics, ...
    int level = 0;
    // The bomb button fires now: a stored bomb, or a full gauge.
    bool bombReady = false;
    // Gold coins the next resurrection costs.
    int resurrectionPrice = 0;
    // How far one step of a held arrow moves the craft, on each axis.
    engine::Vec2 arrowStep;
    // The containers of the enemies' shots (null where a battle has fewer) and of the items.
    std::array<const engine::Node*, 3> enemyShots{};
    const engine::Node* items = nullptr;
    // The battle's buttons and panels.
    const engine::ui::WidgetLayer* widgets = nullptr;
};

// What the battle's objects may touch of the battle they fly in, and nothing more: the craft,
// the enemies and bosses as hit targets, the batches their bullets, items and smoke trails join,
// and the two things the super bomb does to the whole battle; and, for whoever watches the
// battle from outside, what a player sees of it (BattleSight). The battle layer is the one real
// battlefield; a test of a single object can put a small fake one on stage instead.
//
// An object asks for the battlefield each time it needs it (`battlefield()`), never keeps it:
// between two frames the battle may have left the stage.
class Battlefield {
public:
    // The craft in play; null while a lost craft's replacement is on its way. Every enemy
    // bullet asks for it every frame: it is read straight from where the battle keeps it,
    // without a call, and so is always the battle's craft of the moment.
    CPlayer* getPlayer() const { return craftInPlay->get(); }

    // The air enemies and the bosses, in their containers' order.
    virtual const std::vector<engine::Node*>& getAirEnemyArray() const = 0;
    virtual const std::vector<engine::Node*>& getBossEnemyArray() const = 0;
    // The same with their hit boxes as they are now, for the player's bullets: the boxes are
    // taken once for all the bullets of a step. Every player's bullet asks for both every
    // frame: they are read from the battle's own containers without a call.
    const HitBoard::AirTargets& getAirTargets() { return hitBoard.airTargets(*airContainer); }
    const std::vector<HitBoard::BossTarget>& getBossTargets() {
        return hitBoard.bossTargets(*bossContainer);
    }

    // Where new sprites join the battle, each batch at its own depth: the player's bullets,
    // the enemies' bullets below the air enemies, the enemies' bullets above the bosses, the
    // bosses' bullets among the air enemies, the items, and the rockets' smoke trails. A null
    // sprite is ignored.
    virtual void addBulletBatch(engine::Sprite* sprite) = 0;
    virtual void addABulletBatch(engine::Sprite* sprite) = 0;
    virtual void addBBulletBatch(engine::Sprite* sprite) = 0;
    virtual void addAirBulletBatch(engine::Sprite* sprite) = 0;
    virtual void addItemBatch(engine::Sprite* sprite) = 0;
    virtual void addParticleBatchNode(engine::ParticleSystem* particleSystem) = 0;

    // The super bomb clears the sky of every enemy bullet (the player's bullets and the items
    // stay) and shakes the whole battle.
    virtual void hideBullet() = 0;
    virtual void shakeScreen() = 0;
    // Whether `node` stands directly in the battle (a bomb dropped elsewhere shakes nothing).
    virtual bool holds(const engine::Node& node) const = 0;

    // What a watcher of the battle reads of it; reading changes nothing.
    virtual BattleSight getSight() const = 0;

    // The battlefield on stage, or null while no battle runs. Game objects reach the battle
    // this one way.
    static Battlefield* onStage() { return stage; }

protected:
    // Where the battle keeps its craft in play and its containers of air enemies and of
    // bosses, for as long as the battle lives.
    Battlefield(const engine::RefPtr<CPlayer>& craft, engine::Node* const& airEnemies,
                engine::Node* const& bosses)
        : craftInPlay(&craft), airContainer(&airEnemies), bossContainer(&bosses) {}
    Battlefield(const Battlefield&) = delete;
    Battlefield& operator=(const Battlefield&) = delete;
    ~Battlefield() = default;

    // A battlefield comes on stage as its battle starts and leaves with it; leaving does
    // nothing when another one has come on stage since.
    void enterStage() { stage = this; }
    void leaveStage() {
        if (stage == this) {
            stage = nullptr;
        }
    }

private:
    static inline Battlefield* stage = nullptr;
    const engine::RefPtr<CPlayer>* craftInPlay;
    engine::Node* const* airContainer;
    engine::Node* const* bossContainer;
    HitBoard hitBoard;
};

// The battlefield on stage, or null while no battle runs.
inline Battlefield* battlefield() {
    return Battlefield::onStage();
}
