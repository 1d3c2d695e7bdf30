#pragma once

#include "Classes/data/GameTypes.h"
#include "Classes/objects/HitBoard.h"

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrameCache;
} // namespace engine

// The player's plane in a battle. The battle layer creates it, moves it under the player's
// control and replaces it when it is lost; the craft itself only keeps itself on screen,
// banks toward its target point, takes hits and flies itself in at the start and out at the
// end of a level.
//
// States: 0 constructed, 1 entry flight, 2 active, 3 auto-fly to the landing point, 4 at the
// landing point, 5 exploding, 6 gone (the layer then revives or replaces it).
//
// Final: every enemy bullet asks the craft for its hit box every frame, without a virtual call.
class CPlayer final : public engine::Node {
public:
    static constexpr int kTag = 20000;

    static CPlayer* createPlayer(PLAYER_KINDS kind);
    ~CPlayer() override;

    void createSprite(PLAYER_KINDS kind);

    // The 30 x 30 hit box in the middle of the craft, in the parent's space: everything that
    // collides with the craft tests against this, not against the whole picture.
    // Kept until the craft moves or its hit size changes, and asked for far more often, hence
    // the check inline.
    engine::Rect boundingBox() const override {
        if (hitBoxIsCurrent()) {
            return hitBox;
        }
        return takeHitBox();
    }
    // The same box by its edges, for the overlap tests of every enemy bullet of a frame.
    HitEdges hitEdges() const {
        if (!hitBoxIsCurrent()) {
            takeHitBox();
        }
        return hitBoxEdges;
    }

    // The size of the hit box (30 x 30 unless changed).
    void setHitSize(float width, float height) {
        hitWidth = width;
        hitHeight = height;
        hitBoxKnown = false;
    }
    float getHitWidth() const { return hitWidth; }
    float getHitHeight() const { return hitHeight; }

    // Control points only take while the craft is active.
    void setTargetPoint(engine::Vec2 point);
    void setBeginPoint(engine::Vec2 point);
    engine::Vec2 getTargetPoint() const { return targetPoint; }
    engine::Vec2 getBeginPoint() const { return beginPoint; }

    void activatePlayer();
    void displayFrameByIndex(unsigned i);
    void setFlyingAttitude(float dx);
    bool isDead() const { return state == 5 || state == 6; }
    float getHPPercentage() const;
    void underAttack(int damage);
    void lostPower();
    void addPower();
    void setAutoFly();
    void runLand();
    void runEffect();
    void removeSelf();
    void playerUpdate(float dt);

    // ---- Weapons (PlayerFiring.cpp; the tables they read are PlayerWeapons.cpp) ----
    // The volley clock: a volley on the first frame after each 0.1 s.
    void fireBullet(float dt);
    void Plane01Fire(int n);
    void Plane02Fire(int n);
    void Plane03Fire(int n);
    void Plane04Fire(int n);
    void level00Fire();
    void level01Fire();
    void level02Fire();
    void level03Fire();
    // The firing components (0 to 3) a plane's volley n calls at a power level, in order.
    struct Volley {
        std::array<int, 4> components{};
        int count = 0;
        const int* begin() const { return components.data(); }
        const int* end() const { return components.data() + count; }
    };
    static Volley volleyComponents(PLAYER_KINDS plane, int power, int n);

    // ---- Power item and held items ----
    void addItemKind(ITEM_KINDS kind);
    void addItem(ITEM_KINDS kind);
    void itemUpdate(float dt);
    bool isExistItem(ITEM_KINDS kind) const;
    void removeItemByKind(ITEM_KINDS kind);
    void removeItemIndex(ITEM_KINDS kind);
    void removeAllItem();

    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    PLAYER_DATA stats;
    PLAYER_DATA baseStats;                    // its health is the maximum health
    std::vector<engine::Sprite*> bodySprites; // children of the craft
    engine::Vec2 targetPoint;
    engine::Vec2 beginPoint;
    float attitudeTimer = 0.0f;
    unsigned frameIndex = 0;
    engine::Sprite* effectNode = nullptr; // child of the craft
    int state = 0;
    int powerLevel = 0;
    std::vector<ITEM_KINDS> heldItems;
    engine::Color3B normalColour;
    engine::Color3B savedColour;
    bool isNormalColour = true;
    float flashTimer = 0.0f;
    float fireTimer = 0.0f;
    int volleyCount = 0;
    int rocketToggle = 0;
    float powerTimer = 0.0f;

protected:
    CPlayer() = default;

private:
    void fireComponents(const Volley& volley);
    void fireComponent(int component);
    void fireLayout(int component);
    // One rocket from under the right (kind 19) or left (kind 18) wing.
    void fireRocket(bool right);

    bool hitBoxIsCurrent() const {
        // The transform version covers the position, anchor, size, scale and rotation; a new
        // hit size forgets the box.
        return hitBoxKnown && hitBoxTransform == getTransformVersion();
    }
    // Works the hit box out again and keeps it.
    engine::Rect takeHitBox() const;
    // The hit box as last worked out, and what it was worked out from: every enemy bullet
    // tests it each frame, while the craft moves at most once a frame.
    mutable engine::Rect hitBox;
    mutable HitEdges hitBoxEdges;
    mutable bool hitBoxKnown = false;
    mutable std::uint32_t hitBoxTransform = 0;
    float hitWidth = 30.0f;
    float hitHeight = 30.0f;
};
