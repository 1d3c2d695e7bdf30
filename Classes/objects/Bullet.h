#pragma once

#include "Classes/data/GameTypes.h"
#include "Classes/objects/BulletBlink.h"

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
class SpriteFrameCache;
} // namespace engine

class Battlefield;
class CPlayer;
struct HitEdges;

// The bullet kinds with a picture or a motion of their own; every other kind is a plain
// picture flying straight.
namespace BulletKind {
inline constexpr int kTrackRocket = 5;  // homes on the craft (enemy rockets)
inline constexpr int kLaser = 10;       // the laser picture, straight
inline constexpr int kLeftRocket = 18;  // dropped to the left for 0.5 s, then straight
inline constexpr int kRightRocket = 19; // dropped to the right for 0.5 s, then straight
} // namespace BulletKind

// What a shooter fills in to make one bullet; copied field by field into the bullet.
struct BULLET_DATA {
    BULLET_KINDS kind{}; // motion and hit rule
    int spriteNo = 0;    // picture number NN of the frames BulletNN_MM.png
    float speed = 0.0f;  // pixels per second along direction
    engine::Vec2 direction{0.0f, 1.0f};
    int damage = 0;
    float amplitude = 0.0f; // carried along; no motion reads it
};

// Every projectile of a battle: the player's shots, lasers and rockets and the enemies'
// bullets. The node tag tells the side (40000 the player's, 30000 the enemies'); a bullet only
// tests targets of the other side. The shooter places it and adds it to a bullet batch of the
// battle layer (bullet -> batch -> battle layer).
//
// States: 0 new, 1 flying, 3 to be removed at the next update.
class CBullet final : public engine::Sprite {
public:
    static constexpr int kPlayerBulletTag = 40000;
    static constexpr int kEnemyBulletTag = 30000;
    // Enemy fire shares some pictures with the player's weapons; a warm tint keeps it from
    // reading as the player's own shots.
    static constexpr engine::Color3B kEnemyTint{255, 150, 120};

    static CBullet* createBullet(int tag, BULLET_DATA data, BULLET_KINDS kind);
    ~CBullet() override;

    // The heading in degrees clockwise from straight up of a direction; a zero direction
    // counts as straight up.
    static float headingOf(engine::Vec2 direction);

    void createDefaultSprite();
    void createSprite();
    void createTrackRocket();
    void createLaser();
    void createRocket();

    // One frame's flight and hit test, without the glow.
    void bulletUpdate(float dt);
    void checkTarget();
    void Explode(BULLET_KINDS kind);
    static void removeExplode(engine::Node* node);
    void removeSelf() { state = 3; }
    // Whether the bullet glows (BulletBlink): the plain pictures and the default one do.
    bool blinks() const { return blinking; }

    // The smoke trail follows the rocket wherever it is put.
    void setPosition(engine::Vec2 p) override;
    using engine::Sprite::setPosition;

    // What a bullet's frame reads and writes of its own, side by side on one or two cache lines:
    // every bullet of a battle takes a frame every frame.
    int state = 0;
    BULLET_KINDS kind{};
    int targetTag = 0;
    float speed = 0.0f;
    engine::Vec2 direction{0.0f, 1.0f};
    float dropTimer = 0.0f;
    engine::Size winSize;
    engine::RefPtr<engine::ParticleSystem> trail;
    int damage = 0;
    float hitTimer = 0.0f;

    engine::SpriteFrameCache* frameCache = nullptr;
    int spriteNo = 0;
    float amplitude = 0.0f;
    engine::RefPtr<CPlayer> target;
    float homingTimer = 0.0f;
    float turnRate = 120.0f;
    int levelNo = 0;

protected:
    CBullet() = default;

private:
    // Every frame: the glow, then the flight.
    void step(float dt);
    // The parts of a frame, inline where they are defined: every bullet takes them every
    // frame. The flight and the hit test (bulletUpdate()):
    inline void fly(float dt);
    inline void moveLogic(float dt);
    inline void fighterLogic(float dt);
    // The flight of a homing rocket, a side rocket while it slides, and a bullet that keeps
    // an eye on the craft.
    void steer(float dt);
    // Puts the bullet and its smoke trail at `p`.
    inline void moveTo(engine::Vec2 p);
    // The player's bullet's scan of the air enemies and the bosses.
    void hitTargets(Battlefield& battle, const HitEdges& box, float dt);
    // Takes the bullet and its trail out of the battle.
    void leave();
    void startFlying(const char* firstFrame);
    // While the bullet overlaps a target: whether its random delay, below `longestDelay`
    // seconds of overlap, has run out so the hit lands now.
    bool hasSunkIn(float dt, float longestDelay);
    void blink();
    // The glow's frame, stepped where the frame's actions would have stepped it.
    inline void glow();

    BulletBlink glowPhase;
    bool blinking = false;
    const engine::Scheduler* glowClock = nullptr;
    // The scheduler's update under way when the glow started: an action started during an
    // update's own action steps first steps in the next update, while the bullet's timer,
    // scheduled then, already runs in this one.
    std::uint64_t glowStartTick = 0;
};
