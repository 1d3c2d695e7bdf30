#pragma once

#include "Classes/data/GameTypes.h"

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrameCache;
} // namespace engine


// The clock of one firing pattern: fire01 ... fire06 each own one.
struct BOSS_PATTERN {
    float patternTimer = 0.0f;
    int patternCount = 0; // volley or step counter; survives the restart of the cycle
    bool patternEnabled = true;
};

// One laser of a volley: the picture and the offset from the boss's centre.
struct BOSS_LASER {
    int spriteNo = 0;
    float xOffset = 0.0f;
};

// The end of the level: a boss flies in from the upper right corner, patrols near the top of
// the screen and fires its cycle of patterns, one pattern per three-second window, until it is
// shot down; its explosion showers gems and wins the level. Touching it does no harm.
//
// What the five bosses share lives here; CBoss01 ... CBoss05 bring their look, their cycle and
// their patterns' own figures. The boss lives in the battle layer's boss container (boss ->
// container -> battle layer).
//
// States: 0 new, 2 entering, 11 fighting, 12 exploding, 13 finished (removed on the next
// update).
class CBoss : public engine::Node {
public:
    static constexpr int kTag = 12000;
    static constexpr int kMaxHp = 10000;
    static constexpr float kWindowSeconds = 3.0f;
    static constexpr int kLaserVolleys = 17;

    ~CBoss() override;

    void createSprite();
    void onEnter() override;
    void onExit() override;
    void bossDebutCallback();
    void bossUpdate(float dt);
    void fireUpdate(float dt);
    void checkBall(float dt);
    // Only a fighting boss can be hit, never while it enters or explodes.
    bool isCheck() const { return state == 11; }
    // The 148 x 180 hit box centred on the boss, in the battle layer's space.
    engine::Rect getCurBoundbox() const;
    void underAttack(int damage);
    void runBlastEffect();
    void blastCallBack();
    void removeSelf();

    int bossNumber() const { return number; }
    // The length of one cycle of patterns.
    float cycleSeconds() const;

    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    int state = 0;
    engine::Sprite* body = nullptr;   // the picture, also the part that flashes when hit
    engine::Sprite* hitBox = nullptr; // empty; only bullets inside it hit
    float phaseTimer = 0.0f;
    std::array<BOSS_PATTERN, 6> patterns{}; // patterns[0] belongs to fire01
    float ballTimer = 0.0f;
    int maxHp = 0;
    int hp = 0;
    engine::Color3B savedColour;
    bool isNormalColour = true;
    float flashTimer = 0.0f;
    std::array<engine::Sprite*, 2> blastNodes{};

protected:
    // What makes one boss itself.
    struct Profile {
        int number = 0;
        engine::Size contentSize;
        const char* picture = "";
        bool firesRockets = false; // the homing rocket every 3 s
    };
    using Window = std::function<void(float)>;

    CBoss(const Profile& profile, std::vector<Window> windows);

    // The set-up each boss's createBoss() gives the new boss.
    void setUpCommon() {
        createSprite();
        setTag(kTag);
    }

    // The patterns, with the figures each boss gives them. `slot` is the pattern's own clock:
    // 1 for fire01 up to 6 for fire06.
    enum class Timing {
        Every,            // fires each time the timer passes the interval
        EveryFirstAtOnce, // the same, but the first volley goes at once
        RestartAfter,     // fires when the timer passes the interval, then starts again from 0
    };
    struct LaserVolley {
        Timing timing = Timing::Every;
        float interval = 0.0f;
        std::span<const BOSS_LASER> lasers;
        float yOffset = 0.0f; // times the boss's height
        int damage = 0;       // 0: heavy damage
    };
    void fireLasers(int slot, float dt, const LaserVolley& volley);
    void fireFan(int slot, float dt);
    void fireWall(int slot, float dt, int spriteNo);
    void fireSpiral(int slot, float dt);
    void fireWideSpiral(int slot, float dt, Timing timing, float yOffset);
    void fireScatter(int slot, float dt, float spread);
    void fireRings(int slot, float dt, int spriteNo);
    void fireAimedLine(int slot, float dt);

private:
    BOSS_PATTERN& pattern(int slot) { return patterns[static_cast<std::size_t>(slot - 1)]; }
    // The pattern timings: each grows the timer and says whether a volley goes this frame.
    bool isDue(BOSS_PATTERN& clock, float dt, Timing timing, float interval);
    bool isDueOnce(BOSS_PATTERN& clock, float dt);
    // 18, or 10 on the first level.
    static int heavyDamage();
    // An enemy bullet of `kind` at `at`, into one of the battle layer's enemy-bullet batches.
    enum class Batch { A, B, Air };
    void shoot(Batch batch, int kind, int spriteNo, float speed, engine::Vec2 direction,
               int damage, engine::Vec2 at);
    engine::Vec2 randomBlastPoint() const;

    int number = 0;
    const char* picture = "";
    bool firesRockets = false;
    std::vector<Window> windows; // the cycle, one three-second window each
};
