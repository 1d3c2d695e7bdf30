#include "tests/game/objects/FiringRangeFixture.h"

#include "Classes/objects/Bullet.h"

#include "engine/action/CallFunc.h"
#include "engine/action/FadePulse.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using battle_test::FiringRangeFixture;
using engine::Vec2;

// A bullet's glow against the action it stands for: a plain sprite running
// FadePulse(0.1, 0.1, 150, 255), made at the same moment as the bullet and put in the same
// batch. Whatever the frames are and wherever in a frame the bullet is made, both show the
// same opacity after every frame.
class BulletGlowTest : public FiringRangeFixture {
protected:
    struct Pair {
        engine::RefPtr<CBullet> bullet;
        engine::RefPtr<engine::Sprite> pulsed;
    };

    // Made now, wherever "now" is: between frames, in an update, in an action's step.
    static Pair make(CGameLayer* layer) {
        Pair pair;
        // Still and high up where nothing hits it: it flies as long as the test runs.
        pair.bullet =
            shoot(layer, CBullet::kPlayerBulletTag, record(0, 1, 0.0f, {0, 1}), 0, Vec2{900, 600});
        pair.pulsed = engine::Sprite::createWithSpriteFrameName("Bullet01_01.png");
        pair.pulsed->runAction(engine::FadePulse::create(0.1, 0.1, 150, 255));
        layer->bulletBatch->addChild(pair.pulsed.get());
        return pair;
    }

    // The range with no boss coming, however long the test's frames are.
    CGameLayer* startQuietRange() {
        CGameLayer* layer = startRange();
        if (layer) {
            layer->bossTime = 1.0e9f;
        }
        return layer;
    }

    static void frame(double seconds) { engine::Director::getInstance().mainLoop(seconds); }
};

TEST_F(BulletGlowTest, ShowsTheOpacityOfThePulseActionAfterEveryFrame) {
    struct Case {
        const char* name;
        std::vector<double> frames; // repeated for 1500 frames
        bool fadesInSteps;          // some frame ends part way through a fade
    };
    const Case cases[] = {
        {"the game's step", {kFrameSeconds}, true},
        {"with frames that take no time", {kFrameSeconds, 0.0, kFrameSeconds, kFrameSeconds}, true},
        {"uneven frames", {0.013, 0.0, 0.05, kFrameSeconds, 0.1, 0.0301}, true},
        {"frames longer than a whole pulse", {0.35, kFrameSeconds, 0.7}, true},
        {"frames of exactly one part", {0.1}, false},
        {"a fast display", {1.0 / 144.0}, true},
    };
    CGameLayer* layer = startQuietRange();
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair = make(layer);
        ASSERT_TRUE(pair.bullet->blinks());
        ASSERT_EQ(pair.bullet->getOpacity(), pair.pulsed->getOpacity());
        std::vector<int> seen;
        for (int i = 0; i < 1500; ++i) {
            frame(c.frames[static_cast<std::size_t>(i) % c.frames.size()]);
            ASSERT_EQ(pair.bullet->getParent(), layer->bulletBatch);
            ASSERT_EQ(pair.bullet->getOpacity(), pair.pulsed->getOpacity()) << "frame " << i;
            seen.push_back(pair.bullet->getOpacity());
        }
        // It does glow: the low end, the full one and, unless every frame ends a part, some
        // between.
        EXPECT_NE(std::find(seen.begin(), seen.end(), 150), seen.end());
        EXPECT_NE(std::find(seen.begin(), seen.end(), 255), seen.end());
        EXPECT_EQ(std::any_of(seen.begin(), seen.end(), [](int o) { return o > 150 && o < 255; }),
                  c.fadesInSteps);
        pair.bullet->removeFromParent();
        pair.pulsed->removeFromParent();
    }
}

// The first frame a bullet glows in is the first whose actions step after it was made: made in
// an update, that is the next frame; made by an action of this frame, too, although its own
// update already runs in this one.
TEST_F(BulletGlowTest, StartsOnTheFrameTheActionWouldWhereverInAFrameItIsMade) {
    CGameLayer* layer = startQuietRange();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> when; // runs the making at that moment
    };
    engine::RefPtr<engine::Node> host = engine::Node::create();
    layer->addChild(host.get());
    const Case cases[] = {{"between frames", [](std::function<void()> makeIt) { makeIt(); }},
                          {"in another node's update",
                           [&](std::function<void()> makeIt) {
                               host->scheduleOnce([makeIt](float) { makeIt(); }, 0.0f, "make");
                           }},
                          {"in an action's step", [&](std::function<void()> makeIt) {
                               host->runAction(engine::CallFunc::create([makeIt] { makeIt(); }));
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        c.when([&] { pair = make(layer); });
        for (int i = 0; i < 40; ++i) {
            frame(kFrameSeconds);
            if (pair.bullet) {
                ASSERT_EQ(pair.bullet->getOpacity(), pair.pulsed->getOpacity()) << "frame " << i;
            }
        }
        ASSERT_TRUE(pair.bullet);
        pair.bullet->removeFromParent();
        pair.pulsed->removeFromParent();
    }
}

// Paused, the glow holds where it is, as the action did: with the whole game (the stop panel
// pauses the director) and with the bullet alone out of the tree; then it goes on from there.
TEST_F(BulletGlowTest, HoldsWhileTheGameOrTheBulletIsPaused) {
    CGameLayer* layer = startQuietRange();
    ASSERT_NE(layer, nullptr);
    Pair pair = make(layer);
    engine::Director& director = engine::Director::getInstance();
    auto runAndCompare = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            frame(kFrameSeconds);
            ASSERT_EQ(pair.bullet->getOpacity(), pair.pulsed->getOpacity()) << "frame " << i;
        }
    };
    runAndCompare(2); // part way down the first fade
    const std::uint8_t before = pair.bullet->getOpacity();
    ASSERT_GT(before, 150);
    ASSERT_LT(before, 255);

    director.pause();
    runAndCompare(30);
    EXPECT_EQ(pair.bullet->getOpacity(), before);
    director.resume();
    runAndCompare(25);

    // Out of the tree without cleaning up, and back: paused meanwhile.
    pair.bullet->removeFromParent(false);
    pair.pulsed->removeFromParent(false);
    const std::uint8_t parked = pair.bullet->getOpacity();
    for (int i = 0; i < 7; ++i) {
        frame(kFrameSeconds);
    }
    EXPECT_EQ(pair.bullet->getOpacity(), parked);
    EXPECT_EQ(pair.pulsed->getOpacity(), parked);
    layer->bulletBatch->addChild(pair.bullet.get());
    layer->bulletBatch->addChild(pair.pulsed.get());
    runAndCompare(40);
}

// An opacity set from outside is where the next fade starts from, as with the action.
TEST_F(BulletGlowTest, ANewFadeStartsFromAnOpacitySetFromOutside) {
    CGameLayer* layer = startQuietRange();
    ASSERT_NE(layer, nullptr);
    Pair pair = make(layer);
    for (int i = 0; i < 9; ++i) { // into the hold
        frame(kFrameSeconds);
    }
    ASSERT_EQ(pair.bullet->getOpacity(), 150);
    pair.bullet->setOpacity(40);
    pair.pulsed->setOpacity(40);
    bool wentBelowTheLowEnd = false;
    for (int i = 0; i < 60; ++i) {
        frame(kFrameSeconds);
        ASSERT_EQ(pair.bullet->getOpacity(), pair.pulsed->getOpacity()) << "frame " << i;
        wentBelowTheLowEnd = wentBelowTheLowEnd || pair.bullet->getOpacity() < 150;
    }
    EXPECT_TRUE(wentBelowTheLowEnd);
}

} // namespace
