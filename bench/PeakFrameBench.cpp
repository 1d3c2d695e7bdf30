// The heaviest simulated frame of a battle beside the same arithmetic on plain arrays.
//
// Boss 3's heaviest moment (bench/support/HeavyBattle.h: rings, wall and spiral in the air, a
// full wave of thirty enemies on screen, the craft firing at power 2) is flown until the second
// rings and wall have spread for 0.8 s, and then held: the craft stops firing, the boss and the
// wave stop moving, and every bullet turns round at each frame, so the same bullets stay in the
// air frame after frame. Whatever overlaps a
// target when the moment is held hits it within the first frames and goes; after that no bullet
// hits anything and every scan runs to its end, the costly case.
//
// PeakFrame_Simulated is the game's frame without drawing (actions, then every update: the
// battle layer, the craft, the enemies, the boss and every bullet); PeakFrame_Drawn is the whole
// frame, drawn into the null renderer. PeakFrame_Baseline does the same frame's work the plain
// way, on arrays of the same bullets, enemies, boss and craft. Like the game, it takes the
// targets' boxes once per frame, not once per bullet and target: first the enemies that can be
// hit (alive and on screen) and whether the boss can be; then each enemy tests whether it rams
// the craft, and each bullet blinks (its opacity from its age, as its pulse sets it), turns,
// checks whether it has left the screen, moves and tests its box (the player's against the box
// around the gathered enemies, then those enemies, then the boss; the enemies' against the
// craft). The ratios are the cost of the game objects and the engine around that work.

#include "bench/support/AroundBox.h"
#include "bench/support/HeavyBattle.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss03.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteBatchNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
// The fight before it is held: the second rings and wall, 0.8 s after they left the boss.
constexpr int kFlownSteps = bench::HeavyBattle::kVolleySteps + 50;
constexpr int kSettledFrames = 60;  // held frames without a bullet lost before it counts
constexpr int kMostSettling = 1200; // the held frames it may take at most

// The held moment: the battle, and every bullet still in the air.
class HeldPeak {
public:
    HeldPeak() {
        if (!battle.layer() || !battle.boss()) {
            return;
        }
        for (int i = 0; i < kFlownSteps; ++i) {
            battle.step();
        }
        hold();
        gatherBullets();
        // What overlaps a target now hits it and goes; then the air stays as it is.
        int still = 0;
        for (int i = 0; i < kMostSettling && still < kSettledFrames; ++i) {
            const std::size_t before = inTheAir();
            frame(false);
            still = inTheAir() == before ? still + 1 : 0;
        }
        gatherBullets();
        ready = still >= kSettledFrames;
    }

    bool isReady() const { return ready; }
    CGameLayer* layer() const { return battle.layer(); }
    const std::vector<engine::RefPtr<CBullet>>& shots() const { return bullets; }
    const bench::HeavyBattle& fight() const { return battle; }

    // Every bullet turns round, then the game runs its frame.
    void frame(bool draw) {
        for (const engine::RefPtr<CBullet>& bullet : bullets) {
            bullet->direction = -bullet->direction;
        }
        battle.frame(draw);
    }

private:
    void hold() {
        CPlayer* craft = battle.craft();
        craft->fireTimer = -1.0e9f;
        // The boss neither patrols nor fires, and keeps its colour.
        battle.boss()->unscheduleAllSelectors();
        battle.boss()->stopAllActions();
        for (const engine::RefPtr<CEnemy>& enemy : battle.wave()) {
            enemy->stopAllActions();
        }
    }

    std::vector<engine::SpriteBatchNode*> batches() const {
        CGameLayer* l = battle.layer();
        return {l->bulletBatch, l->aBulletBatch, l->bBulletBatch, l->airBulletBatch};
    }

    std::size_t inTheAir() const {
        std::size_t count = 0;
        for (engine::SpriteBatchNode* batch : batches()) {
            count += batch->getChildrenCount();
        }
        return count;
    }

    void gatherBullets() {
        bullets.clear();
        for (engine::SpriteBatchNode* batch : batches()) {
            for (engine::Node* child : batch->getChildren()) {
                if (auto* bullet = dynamic_cast<CBullet*>(child)) {
                    bullets.emplace_back(bullet);
                }
            }
        }
    }

    bench::HeavyBattle battle;
    std::vector<engine::RefPtr<CBullet>> bullets;
    bool ready = false;
};

void runHeldFrames(benchmark::State& state, bool draw) {
    HeldPeak peak;
    if (!peak.isReady()) {
        state.SkipWithError("the peak did not settle");
        return;
    }
    for (auto _ : state) {
        peak.frame(draw);
    }
    state.counters["shots"] = static_cast<double>(peak.shots().size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(peak.shots().size()));
}

void PeakFrame_Simulated(benchmark::State& state) {
    runHeldFrames(state, false);
}

void PeakFrame_Drawn(benchmark::State& state) {
    runHeldFrames(state, true);
}

// A node's box in the battle layer's space, as the bullets see it.
Rect layerBox(const engine::Node* node) {
    return node->getParent()->getNodeToParentTransform().apply(node->boundingBox());
}

// A bullet's blink: down from 255 to 150 over 0.1 s, 0.1 s there, back up over 0.1 s, over
// and over.
constexpr float kPulseFade = 0.1f, kPulseHold = 0.1f;
constexpr float kPulse = 2.0f * kPulseFade + kPulseHold;

// The opacity at `t` seconds into a pulse, t in [0, kPulse).
std::uint8_t pulseOpacity(float t) {
    constexpr float kLow = 150.0f, kHigh = 255.0f;
    const float fraction = t < kPulseFade                ? 1.0f - t / kPulseFade
                           : t < kPulseFade + kPulseHold ? 0.0f
                                                         : (t - kPulseFade - kPulseHold) / kPulseFade;
    return static_cast<std::uint8_t>(kLow + (kHigh - kLow) * fraction);
}

// The same frame on plain arrays, taken from the held moment.
struct PlainShot {
    Vec2 position, direction;
    float speed;
    Vec2 boxOffset; // from the position to the corner of the box in the layer's space
    engine::Size boxSize;
    engine::Size margin; // how far beyond the screen it may be before it goes
    bool players;
    bool blinks; // a pulse runs on it, as on every plain shot
    float age;   // how far into its pulse it is, in seconds: [0, kPulse)
    std::uint8_t opacity;
    int state;
};
struct PlainEnemy {
    Rect box;
    int state;
};

// The held moment on plain arrays.
struct PlainPeak {
    std::vector<PlainShot> shots;
    std::vector<PlainEnemy> enemies;
    std::vector<Rect> hittable; // the enemies' boxes of the frame under way
    bench::AroundBox aroundHittable; // the box around them all
    Rect bossBox;
    int bossState = 0;
    Rect craftBox;
};

// One frame of the plain peak. A function of its own that starts on a cache line: the figure of
// a loop this short moves by a fifth with where the linker happens to put it, and so with
// whatever else the program holds.
[[gnu::noinline, gnu::aligned(64)]] void plainFrame(PlainPeak& peak) {
    const float width = 1280.0f, height = 720.0f;
    peak.hittable.clear();
    peak.aroundHittable = bench::AroundBox{};
    for (const PlainEnemy& e : peak.enemies) {
        const float cx = e.box.getMidX(), cy = e.box.getMidY();
        const bool inScene = cx > 0 && cx < width && cy > 0 && cy < height - 60.0f;
        if (e.state <= 2 && inScene) {
            peak.aroundHittable.takeIn(e.box);
            peak.hittable.push_back(e.box);
        }
    }
    const bool bossHittable = peak.bossState == 11;
    for (const PlainEnemy& e : peak.enemies) {
        if (e.state <= 2 && peak.craftBox.intersectsRect(e.box)) {
            benchmark::DoNotOptimize(e);
        }
    }
    for (PlainShot& s : peak.shots) {
        if (s.blinks) {
            s.age += kFrame;
            if (s.age >= kPulse) {
                s.age -= kPulse;
            }
            s.opacity = pulseOpacity(s.age);
        }
        s.direction = -s.direction;
        const Vec2 p = s.position;
        if (p.y < -s.margin.height || p.y > height + s.margin.height || p.x < -s.margin.width ||
            p.x > width + s.margin.width) {
            s.state = 3;
        }
        s.position = p + s.direction * (s.speed * kFrame);
        const Rect box{s.position + s.boxOffset, s.boxSize};
        if (!s.players) {
            if (peak.craftBox.intersectsRect(box)) {
                s.state = 3;
            }
            continue;
        }
        bool hit = false;
        if (peak.aroundHittable.overlaps(box)) {
            for (const Rect& target : peak.hittable) {
                if (target.intersectsRect(box)) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit || (bossHittable && peak.bossBox.intersectsRect(box))) {
            s.state = 3;
        }
    }
}

void PeakFrame_Baseline(benchmark::State& state) {
    PlainPeak plain;
    {
        HeldPeak peak;
        if (!peak.isReady()) {
            state.SkipWithError("the peak did not settle");
            return;
        }
        for (const engine::RefPtr<CBullet>& b : peak.shots()) {
            const Rect box = layerBox(b.get());
            plain.shots.push_back(
                PlainShot{b->getPosition(), b->direction, b->speed, box.origin - b->getPosition(),
                          box.size, b->getContentSize(), b->getTag() == CBullet::kPlayerBulletTag,
                          b->blinks(), 0.0f, b->getOpacity(), b->state});
        }
        for (const engine::RefPtr<CEnemy>& e : peak.fight().wave()) {
            plain.enemies.push_back(PlainEnemy{layerBox(e.get()), e->state});
        }
        plain.bossBox = peak.fight().boss()->getCurBoundbox();
        plain.bossState = peak.fight().boss()->state;
        plain.craftBox = peak.fight().craft()->boundingBox();
    }
    plain.hittable.reserve(plain.enemies.size());
    for (auto _ : state) {
        plainFrame(plain);
        benchmark::DoNotOptimize(plain.shots.data());
        benchmark::ClobberMemory();
    }
    state.counters["shots"] = static_cast<double>(plain.shots.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plain.shots.size()));
}

BENCHMARK(PeakFrame_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(PeakFrame_Simulated)->Unit(benchmark::kMicrosecond);
BENCHMARK(PeakFrame_Drawn)->Unit(benchmark::kMicrosecond);

} // namespace
