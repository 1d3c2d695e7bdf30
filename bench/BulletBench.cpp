// A busy bullet frame: 300 player bullets in flight under 30 air enemies. Every bullet moves,
// checks whether it has left the screen and scans the whole air-enemy container for a target
// it overlaps (none here, so every scan runs to the end, the costly case).
//
// Bullets_Logic calls each bullet's update directly; Bullets_Frame runs the director's whole
// frame (actions such as the bullets' blink, the scheduler, drawing into the null renderer).
// The baseline does the same work the plain way, on arrays of structs: like the game, it takes
// the targets' boxes once per frame (the enemies that can be hit: alive and on screen) with the
// box around them all, then moves every bullet, tests it against the box around and scans the
// boxes only when it overlaps that; the ratios are the cost of the game objects and the engine
// around the same arithmetic.
//
// BossBullets_* is the same frame in a boss fight: the boss hangs above the bullets, so every
// bullet also tests the boss's hit box, after the whole air-enemy scan.

#include "bench/support/AroundBox.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 30;
constexpr float kSpeed = 60.0f; // slow, so the bullets stay in their band below the enemies

Vec2 enemyAt(int i) {
    return {200.0f + static_cast<float>(i % 6) * 170.0f,
            450.0f + static_cast<float>(i / 6) * 45.0f};
}
Vec2 bulletAt(int i) {
    return {20.0f + static_cast<float>(i % 60) * 20.0f, 60.0f + static_cast<float>(i / 60) * 45.0f};
}

// The battle layer's containers without the level around them.
class RangeLayer : public CGameLayer {
public:
    static RangeLayer* make() {
        auto* layer = new RangeLayer();
        layer->frameCache = &engine::SpriteFrameCache::getInstance();
        layer->winSize = engine::Size{1280, 720};
        layer->airLayer = engine::Node::create();
        layer->addChild(layer->airLayer, 31);
        layer->bossLayer = engine::Node::create();
        layer->addChild(layer->bossLayer, 34);
        layer->bulletBatch = engine::SpriteBatchNode::createWithTexture(nullptr);
        layer->addChild(layer->bulletBatch, 40);
        layer->autorelease();
        return layer;
    }
};

// An air enemy hanging in place, hittable.
class TargetEnemy : public CEnemy {
public:
    static TargetEnemy* make(Vec2 at) {
        auto* enemy = new TargetEnemy();
        enemy->setTag(CEnemy::kTag);
        enemy->winSize = engine::Size{1280, 720};
        enemy->setContentSize(engine::Size{84, 67});
        enemy->setAnchorPoint(Vec2{0.5f, 0.5f});
        enemy->setPosition(at);
        enemy->state = 1;
        enemy->autorelease();
        return enemy;
    }
};

// A fighting boss hanging in place above the bullets' band.
constexpr Vec2 kBossAt{640.0f, 500.0f};

class TargetBoss : public CBoss {
public:
    static TargetBoss* make() {
        auto* boss = new TargetBoss();
        boss->setTag(CBoss::kTag);
        boss->autorelease();
        return boss;
    }
    // Entered the stage: fighting, and still.
    void hold() {
        stopAllActions();
        setPosition(kBossAt);
        state = 11;
    }

private:
    TargetBoss() : CBoss(Profile{0, engine::Size{390, 282}, "Boss03.png", false}, {}) {}
};

struct Range {
    RangeLayer* layer = nullptr;
    std::vector<CBullet*> bullets;
};

// The range with the generated pictures and tables a battle has; whatever the engine logs on
// the way is a fault of the set-up, and comes back.
Range buildRange(engine::Director& director, int bulletCount, bool withBoss,
                 std::vector<std::string>& logged) {
    engine::LogCapture capture;
    // The data store saves its first-run settings: keep them out of the working folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "cirrus-bench";
    std::filesystem::create_directories(data);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(data.string() + "/");
    files.setSearchPaths({CIRRUS_BENCH_ASSETS_DIR, CIRRUS_BENCH_SOURCE_ASSETS_DIR});
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("bullet/Bullet.plist", "bullet/Bullet.png");
    frames.addSpriteFramesWithFile("level/Boss03.plist", "level/Boss03.png");
    engine::Scene* scene = engine::Scene::create();
    Range range;
    range.layer = RangeLayer::make();
    scene->addChild(range.layer, 0, CGameLayer::kTag);
    for (int i = 0; i < kEnemies; ++i) {
        range.layer->airLayer->addChild(TargetEnemy::make(enemyAt(i)));
    }
    BULLET_DATA record;
    record.speed = kSpeed;
    record.damage = 1;
    for (int i = 0; i < bulletCount; ++i) {
        CBullet* bullet = CBullet::createBullet(CBullet::kPlayerBulletTag, record, BULLET_KINDS{0});
        bullet->setContentSize(engine::Size{12, 24});
        bullet->setPosition(bulletAt(i));
        range.layer->bulletBatch->addChild(bullet);
        range.bullets.push_back(bullet);
    }
    TargetBoss* boss = withBoss ? TargetBoss::make() : nullptr;
    if (boss) {
        range.layer->bossLayer->addChild(boss);
    }
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    if (boss) {
        boss->hold();
    }
    logged = capture.lines();
    return range;
}

// Sets the range up, or says why the benchmark cannot run.
bool setUp(benchmark::State& state, engine::Director& director, bool withBoss, Range& range) {
    std::vector<std::string> logged;
    range = buildRange(director, static_cast<int>(state.range(0)), withBoss, logged);
    if (!logged.empty()) {
        state.SkipWithError(("the set-up logged: " + logged.front()).c_str());
        return false;
    }
    return true;
}

void runBulletLogic(benchmark::State& state, bool withBoss) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::NullRenderer renderer;
    director.setRenderer(&renderer);
    Range range;
    if (!setUp(state, director, withBoss, range)) {
        director.setRenderer(nullptr);
        director.reset();
        return;
    }
    bool up = true;
    for (auto _ : state) {
        up = !up;
        for (CBullet* bullet : range.bullets) {
            bullet->direction = Vec2{0.0f, up ? 1.0f : -1.0f};
            bullet->bulletUpdate(kFrame);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director.setRenderer(nullptr);
    director.reset();
}

void Bullets_Logic(benchmark::State& state) {
    runBulletLogic(state, false);
}

void BossBullets_Logic(benchmark::State& state) {
    runBulletLogic(state, true);
}

void Bullets_Frame(benchmark::State& state) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::NullRenderer renderer;
    director.setRenderer(&renderer);
    Range range;
    if (!setUp(state, director, false, range)) {
        director.setRenderer(nullptr);
        director.reset();
        return;
    }
    bool up = true;
    for (auto _ : state) {
        up = !up;
        for (CBullet* bullet : range.bullets) {
            bullet->direction = Vec2{0.0f, up ? 1.0f : -1.0f};
        }
        director.mainLoop(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director.setRenderer(nullptr);
    director.reset();
}

// The same motion and scan without the game objects.
struct PlainBullet {
    Vec2 position, direction;
    float speed, width, height;
    int state;
};
struct PlainEnemy {
    engine::Rect box;
    int state;
};

// The plain range: the bullets, the enemies and the boss's box, and the enemies' boxes of the
// frame under way.
struct PlainRange {
    std::vector<PlainBullet> bullets;
    std::vector<PlainEnemy> enemies;
    std::vector<engine::Rect> hittable;
    bench::AroundBox aroundHittable; // the box around them all
    engine::Rect bossBox;
    int bossState = 0;
    bool withBoss = false;
};

// One frame of the plain range. A function of its own that starts on a cache line: a loop this
// short runs a fifth faster or slower with where the linker happens to put it, so the
// baseline's figure would move with whatever else the program holds.
[[gnu::noinline, gnu::aligned(64)]] void plainFrame(PlainRange& range, bool up) {
    range.hittable.clear();
    range.aroundHittable = bench::AroundBox{};
    for (const PlainEnemy& e : range.enemies) {
        const float cx = e.box.getMidX(), cy = e.box.getMidY();
        const bool inScene = cx > 0 && cx < 1280 && cy > 0 && cy < 660;
        if (e.state <= 2 && inScene) {
            range.aroundHittable.takeIn(e.box);
            range.hittable.push_back(e.box);
        }
    }
    const bool bossHittable = range.withBoss && range.bossState == 11;
    for (PlainBullet& b : range.bullets) {
        b.direction = Vec2{0.0f, up ? 1.0f : -1.0f};
        const Vec2 p = b.position;
        if (p.y < -b.height || p.y > 720 + b.height || p.x < -b.width || p.x > 1280 + b.width) {
            b.state = 3;
        }
        b.position = p + b.direction * (b.speed * kFrame);
        const engine::Rect box{b.position.x - b.width / 2, b.position.y - b.height / 2, b.width,
                               b.height};
        if (range.aroundHittable.overlaps(box)) {
            for (const engine::Rect& target : range.hittable) {
                if (target.intersectsRect(box)) {
                    b.state = 3;
                    break;
                }
            }
        }
        if (bossHittable && b.state != 3 && range.bossBox.intersectsRect(box)) {
            b.state = 3;
        }
    }
}

void runPlainBullets(benchmark::State& state, bool withBoss) {
    const int count = static_cast<int>(state.range(0));
    PlainRange range;
    range.bossBox = engine::Rect{kBossAt.x - 74, kBossAt.y - 90, 148, 180};
    range.bossState = 11;
    range.withBoss = withBoss;
    range.bullets.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        range.bullets[static_cast<std::size_t>(i)] = {bulletAt(i), {0, 1}, kSpeed, 12, 24, 1};
    }
    for (int i = 0; i < kEnemies; ++i) {
        const Vec2 p = enemyAt(i);
        range.enemies.push_back({engine::Rect{p.x - 42, p.y - 33.5f, 84, 67}, 1});
    }
    range.hittable.reserve(range.enemies.size());
    bool up = true;
    for (auto _ : state) {
        up = !up;
        plainFrame(range, up);
        benchmark::DoNotOptimize(range.bullets.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void Bullets_Baseline(benchmark::State& state) {
    runPlainBullets(state, false);
}

void BossBullets_Baseline(benchmark::State& state) {
    runPlainBullets(state, true);
}

BENCHMARK(Bullets_Baseline)->Arg(300);
BENCHMARK(Bullets_Logic)->Arg(300);
BENCHMARK(Bullets_Frame)->Arg(300);
BENCHMARK(BossBullets_Baseline)->Arg(300);
BENCHMARK(BossBullets_Logic)->Arg(300);

} // namespace
