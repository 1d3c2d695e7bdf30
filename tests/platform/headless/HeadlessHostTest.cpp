/*
 * Drives the game without a window through the headless host, checking time, input, surface loss,
 * picture loading and the class name of the running layer. Fixture tests advance by step or
 * runFrames, and each step moves the engine's global clock by a sixtieth of a second, so results
 * do not depend on the machine's speed. The clock, director and texture cache are shared objects,
 * which the tests read directly to see what a frame did.
 */
#include "platform/headless/HeadlessHost.h"

#include "tests/platform/RecordingLayer.h"
#include "tests/support/GameTest.h"

#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform_test::RecordingLayer;
using Calls = std::vector<std::string>;

// The microsecond difference may be negative and is made up by the seconds: from 5.9 s to 6.0 s it
// is 1,000,000 - 900,000 = 100,000.
std::int64_t microsSinceStart() {
    const engine::TimeStamp now = engine::Clock::now();
    const engine::TimeStamp start = test_support::TestEnvironment::kStartTime;
    return (now.seconds - start.seconds) * 1'000'000 + (now.microseconds - start.microseconds);
}

class HeadlessHostTest : public test_support::GameTest {
protected:
    // The scene has already run one frame when this returns, so callers count that frame in their
    // times.
    RecordingLayer* runRecordingScene() {
        engine::Scene* scene = engine::Scene::create();
        RecordingLayer* layer = RecordingLayer::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
};

TEST_F(HeadlessHostTest, EveryStepIsOneSixtiethOfASecond) {
    runRecordingScene();
    struct Point {
        int steps;
        std::int64_t micros;
    };
    // runScene already took the first step.
    int done = 1;
    // Times are rounded from the total, not added up from rounded steps: 60 times 16,667 would be
    // 1,000,020, yet 60 steps must give exactly 1,000,000.
    for (Point p : {Point{1, 16'667}, Point{3, 50'000}, Point{60, 1'000'000},
                    Point{3600, 60'000'000}, Point{36000, 600'000'000}}) {
        SCOPED_TRACE(p.steps);
        // Points are totals, so only the missing steps are run; the first point needs none.
        EXPECT_EQ(runFrames(p.steps - done), p.steps - done);
        done = p.steps;
        EXPECT_EQ(microsSinceStart(), p.micros);
        EXPECT_EQ(engine::Director::getInstance().getTotalFrames(),
                  static_cast<std::uint64_t>(p.steps));
    }
}

TEST_F(HeadlessHostTest, TheClockRunsWhilePausedButNotWhileStopped) {
    runRecordingScene();
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    EXPECT_EQ(runFrames(2), 2);
    // Three steps in all: the one from runScene and two while paused.
    EXPECT_EQ(microsSinceStart(), 50'000);

    director.stopAnimation();
    // A stopped director refuses the step, so neither the frame nor the clock moves.
    EXPECT_FALSE(step());
    EXPECT_EQ(runFrames(10), 0);
    EXPECT_EQ(microsSinceStart(), 50'000);

    // The end of the game is carried out inside a frame, so frames have to run again first.
    director.startAnimation();
    director.end();
    EXPECT_EQ(runFrames(10), 1) << "the frame that tears the scene down, then nothing";
    EXPECT_EQ(runningScene(), nullptr);
    EXPECT_FALSE(step());
}

TEST_F(HeadlessHostTest, HandsTouchesAndKeysToTheGame) {
    RecordingLayer* layer = runRecordingScene();
    host().touchBegan(1, {100.0f, 200.0f});
    host().touchMoved(1, {110.0f, 210.0f});
    host().touchEnded(1, {120.0f, 220.0f});
    // A tap is a began and an ended at the same place, with no move between them.
    host().tap({640.0f, 360.0f}, 2);
    host().arrowPressed(8);
    host().arrowReleased(12);
    host().centerPressed();
    host().enterPressed();
    host().backPressed();
    EXPECT_EQ(layer->calls, (Calls{"began 1 100,200", "moved 1 110,210", "ended 1 120,220",
                                   "began 2 640,360", "ended 2 640,360", "arrowPressed 8",
                                   "arrowReleased 12", "center", "enter", "back"}));
}

TEST_F(HeadlessHostTest, ANewSurfaceReloadsTexturesAndTheGameGoesOn) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::create("logo1.png");
    ASSERT_NE(picture->getTexture(), nullptr);
    scene->addChild(picture);
    runScene(scene);
    // Taken after the first frame has drawn the picture, so any rise later comes from the new
    // surface.
    const int uploads = renderer().getTextureUploads();
    ASSERT_GT(uploads, 0);

    int heard = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground",
                                                          [&heard](engine::Ref* object) {
                                                              EXPECT_EQ(object, nullptr);
                                                              ++heard;
                                                          });
    host().recreateSurface();
    // The observer holds a reference to the local heard, so it must be gone before this test
    // returns.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    EXPECT_EQ(heard, 1);

    step();
    EXPECT_EQ(runningScene(), scene) << "no new scene";
    EXPECT_GT(renderer().getTextureUploads(), uploads);
    // One live texture after a second upload means the picture was replaced, not kept twice.
    EXPECT_EQ(renderer().getLiveTextureCount(), 1u);
}

TEST_F(HeadlessHostTest, ABattleRunsOnPicturesThatAreNeverDecoded) {
    ASSERT_TRUE(boot(AppDelegate::LaunchOptions{1, 1}));
    EXPECT_EQ(runFrames(600), 600);
    ASSERT_EQ(runningLayerClass(), "CGameLayer");
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    EXPECT_GE(cache.getTextureCount(), 10u);
    // Booting and 600 frames of battle must get by on picture sizes alone; the pixels are first
    // asked for further down.
    EXPECT_EQ(cache.getDecodeCount(), 0);
    // Drawn, and still not decoded.
    for (const char* file : {"level/Level01.png", "player/Player.png"}) {
        SCOPED_TRACE(file);
        const engine::Texture* texture = cache.getTextureForKey(file);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isUploaded());
        EXPECT_FALSE(texture->hasPixels());
    }

    // What the game measured from the headers is what the pixels turn out to be.
    EXPECT_EQ(cache.getTextureForKey("level/Level01.png")->getContentSize(),
              engine::Size(2048, 1024));
    int decoded = 0;
    for (const std::string& key : cache.getKeys()) {
        SCOPED_TRACE(key);
        const engine::Texture* texture = cache.getTextureForKey(key);
        ASSERT_NE(texture, nullptr);
        // Four bytes a pixel: the 2048 by 1024 level picture comes to 8,388,608 bytes.
        const auto bytes = static_cast<std::size_t>(texture->getPixelsWide()) *
                           static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
        // Has to be counted before getPixels, which decodes on demand and would make hasPixels
        // true.
        decoded += texture->hasPixels() ? 0 : 1; // pictures made from pixels have none to do
        EXPECT_EQ(texture->getPixels().size(), bytes);
        // Checked after each picture, so a second decode or a skipped one is caught at the key
        // that caused it.
        EXPECT_EQ(cache.getDecodeCount(), decoded);
    }
    EXPECT_GE(decoded, 10);
    EXPECT_FALSE(log().contains("cannot decode"));
}

TEST(HeadlessHostClockTest, StartsAtAFixedInstantWhateverTheTimeOfDay) {
    struct Case {
        const char* what;
        std::optional<engine::TimeStamp> start;
        engine::TimeStamp expected;
    };
    const Case cases[] = {
        {"the host's own start", std::nullopt, host::HeadlessHost::kStartTime},
        {"a start of the caller's", engine::TimeStamp{12, 345}, engine::TimeStamp{12, 345}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the clock on real time first, so the fixed instant below can only come from the
        // host's constructor.
        engine::Clock::resetToTimeOfDay();
        engine::Clock::useRealTime(true);
        {
            // An optional lets either constructor fill the same variable, and the inner block
            // destroys the host before the next case sets the clock again.
            std::optional<host::HeadlessHost> headless;
            if (c.start) {
                headless.emplace(*c.start);
            } else {
                headless.emplace();
            }
            EXPECT_EQ(engine::Clock::now(), c.expected);
            engine::Clock::advance(host::HeadlessHost::kStepSeconds);
            EXPECT_EQ(engine::Clock::now(),
                      (engine::TimeStamp{c.expected.seconds, c.expected.microseconds + 16'667}));
        }
    }
    // The clock is global, so it is put back to a fixed instant for the tests that follow.
    engine::Clock::reset(host::HeadlessHost::kStartTime);
}

TEST_F(HeadlessHostTest, SummaryNamesTheRunningLayersClass) {
    // The three answers differ: "none" without a scene, "empty" for a scene without a layer, and
    // otherwise the class name with its namespace.
    EXPECT_EQ(runningLayerClass(), "none");
    runScene(engine::Scene::create());
    EXPECT_EQ(runningLayerClass(), "empty");
    runRecordingScene();
    EXPECT_EQ(runningLayerClass(), "platform_test::RecordingLayer");
}

} // namespace
