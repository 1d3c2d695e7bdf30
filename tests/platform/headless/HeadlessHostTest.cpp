/*
 * Drives the game through the headless host and checks what it promises: fixed time steps, input
 * handed on, a lost surface survived, and drawing only on request. The fixture's tests put a scene
 * up with runScene or boot, advance it with step or runFrames, then read the Director, the
 * renderer's counters or the texture cache. The clock and the Director are shared by the whole
 * process, so results depend on how many steps have run, including the one runScene takes. Two
 * tests stand outside the fixture because they build their own environment or host.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/autopilot/AutoplayRun.h"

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
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform_test::RecordingLayer;
using Calls = std::vector<std::string>;

// The two differences are added with their signs, so a microsecond field that has wrapped still
// counts right: from 0.9 s to 1.1 s is 1,000,000 - 800,000 = 200,000.
std::int64_t microsSinceStart() {
    const engine::TimeStamp now = engine::Clock::now();
    const engine::TimeStamp start = test_support::TestEnvironment::kStartTime;
    return (now.seconds - start.seconds) * 1'000'000 + (now.microseconds - start.microseconds);
}

class HeadlessHostTest : public test_support::GameTest {
protected:
    RecordingLayer* runRecordingScene() {
        engine::Scene* scene = engine::Scene::create();
        RecordingLayer* layer = RecordingLayer::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
};

// A sixtieth of a second is no whole number of microseconds. Rounding each step to 16,667 would
// put 36,000 steps 12,000 microseconds too far, so the long runs show that the error does not pile
// up.
TEST_F(HeadlessHostTest, EveryStepIsOneSixtiethOfASecond) {
    runRecordingScene();
    struct Point {
        int steps;
        std::int64_t micros;
    };
    // runScene already took the first step.
    int done = 1;
    for (Point p : {Point{1, 16'667}, Point{3, 50'000}, Point{60, 1'000'000},
                    Point{3600, 60'000'000}, Point{36000, 600'000'000}}) {
        SCOPED_TRACE(p.steps);
        // Steps are totals, so only the difference is run. The first point runs none, as
        // runScene's step already reached it.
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
    // One step from runScene and two while paused: three sixtieths of a second.
    EXPECT_EQ(microsSinceStart(), 50'000);

    director.stopAnimation();
    EXPECT_FALSE(step());
    EXPECT_EQ(runFrames(10), 0);
    EXPECT_EQ(microsSinceStart(), 50'000);

    // The teardown happens inside a frame, and no frame runs while stopped, so the animation must
    // start again before end() can take effect.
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
    // A tap becomes a began and an ended at the same point under the given touch id. No step runs
    // before the calls are compared, so input reaches the layer at once.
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
    // Textures upload when they are first drawn.
    host().askForPictures(true);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::create("logo1.png");
    ASSERT_NE(picture->getTexture(), nullptr);
    scene->addChild(picture);
    runScene(scene);
    const int uploads = renderer().getTextureUploads();
    ASSERT_GT(uploads, 0);

    int heard = 0;
    // The observer captures a local by reference, so it is removed as soon as the surface has been
    // recreated.
    engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground",
                                                          [&heard](engine::Ref* object) {
                                                              EXPECT_EQ(object, nullptr);
                                                              ++heard;
                                                          });
    host().recreateSurface();
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    EXPECT_EQ(heard, 1);

    // Uploads happen on drawing, so it takes a step before the count can rise. One live texture
    // afterwards means the old one is no longer counted.
    step();
    EXPECT_EQ(runningScene(), scene) << "no new scene";
    EXPECT_GT(renderer().getTextureUploads(), uploads);
    EXPECT_EQ(renderer().getLiveTextureCount(), 1u);
}

TEST_F(HeadlessHostTest, ABattleRunsOnPicturesThatAreNeverDecoded) {
    // Drawn into the null renderer, so that the pictures are uploaded.
    host().askForPictures(true);
    ASSERT_TRUE(boot(AppDelegate::LaunchOptions{1, 1}));
    EXPECT_EQ(runFrames(600), 600);
    ASSERT_EQ(runningLayerClass(), "CGameLayer");
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    EXPECT_GE(cache.getTextureCount(), 10u);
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
        const auto bytes = static_cast<std::size_t>(texture->getPixelsWide()) *
                           static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
        // This must be read before getPixels(), which decodes a picture that has no pixels yet.
        // Comparing the running total after each key shows that every such picture is decoded
        // exactly once.
        decoded += texture->hasPixels() ? 0 : 1; // pictures made from pixels have none to do
        EXPECT_EQ(texture->getPixels().size(), bytes);
        EXPECT_EQ(cache.getDecodeCount(), decoded);
    }
    EXPECT_GE(decoded, 10);
    EXPECT_FALSE(log().contains("cannot decode"));
}

TEST_F(HeadlessHostTest, StepsAreDrawnOnlyWhenThePictureIsAskedFor) {
    struct Case {
        const char* what;
        bool recording;
        bool asked;
        bool drawn;
    };
    // A step is drawn if either switch is on. Both are set anew for each row, so no row inherits
    // from the one before.
    const Case cases[] = {
        {"nothing asks", false, false, false},
        {"the renderer records", true, false, true},
        {"pictures are asked for", false, true, true},
        {"both", true, true, true},
    };
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::create("logo1.png");
    ASSERT_NE(picture, nullptr);
    scene->addChild(picture);
    runScene(scene);
    engine::NullRenderer& drawing = renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawing.setRecording(c.recording);
        host().askForPictures(c.asked);
        EXPECT_EQ(host().drawsPictures(), c.drawn);
        const std::uint64_t picturesBefore = drawing.getFramesEnded();
        const std::uint64_t stepsBefore = engine::Director::getInstance().getTotalFrames();
        EXPECT_EQ(runFrames(3), 3);
        EXPECT_EQ(engine::Director::getInstance().getTotalFrames(), stepsBefore + 3)
            << "the game steps either way";
        EXPECT_EQ(drawing.getFramesEnded(), picturesBefore + (c.drawn ? 3u : 0u));
        if (c.drawn) {
            EXPECT_EQ(drawing.getDrawCallsLastFrame(), 1) << "the picture's sprite";
        }
        // The list of draw calls is checked only while recording; the plain count above is checked
        // for every drawn row.
        if (c.recording) {
            ASSERT_EQ(drawing.getLastFrameDrawCalls().size(), 1u);
            EXPECT_EQ(drawing.getLastFrameDrawCalls()[0].texture,
                      picture->getTexture()->getTextureId(drawing));
        }
    }
}

// Where level 1's battle stands after the autopilot flew it for `steps` steps, drawn or not.
std::string battleFlown(bool drawn, int steps) {
    // Each flight gets an environment of its own, so the second starts afresh instead of carrying
    // on from the first.
    test_support::TestEnvironment game;
    // Set before boot, because the launch already takes a step and the frame count below includes
    // it.
    game.host().askForPictures(drawn);
    // An ASSERT needs a function returning void, so a failed boot is reported here and the flight
    // goes on.
    EXPECT_TRUE(game.boot(AppDelegate::LaunchOptions{1, 1}));
    const std::unique_ptr<autopilot::Autopilot> pilot = autopilot::autopilotFor(true, false);
    autopilot::flyHeadless(game.host(), *pilot, steps);
    // Every step was drawn, or none: the launch's first step too.
    EXPECT_EQ(game.renderer().getFramesEnded(), drawn ? game.host().getFramesRun() : 0u);
    return game.app()->summaryFields() + " digest=" +
           std::to_string(AppDelegate::stateDigest().digest) +
           autopilot::autopilotSummary(pilot.get());
}

TEST(HeadlessPicturesTest, TheGamePlaysTheSameWhetherItsStepsAreDrawnOrNot) {
    // The autopilot reads the battle as the player sees it: where the craft, the enemies,
    // their shots and the items are drawn. Long enough for waves, hits, items and the boss.
    constexpr int kSteps = 4200;
    const std::string drawn = battleFlown(true, kSteps);
    // Two summaries without any battle in them could also be equal, so the first must at least
    // report kills.
    EXPECT_NE(drawn.find("kills="), std::string::npos) << drawn;
    EXPECT_EQ(battleFlown(false, kSteps), drawn);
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
        // The clock is first set to the time of day and to real time, so a host that failed to set
        // its own start would be caught.
        engine::Clock::resetToTimeOfDay();
        engine::Clock::useRealTime(true);
        {
            // The optional lets either constructor run in place, and the host is gone at the end
            // of each row's scope.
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
    // The clock outlives this test, so it is left at a known instant for whatever runs next.
    engine::Clock::reset(host::HeadlessHost::kStartTime);
}

// Three answers are told apart: no scene at all, a scene without a layer, and a layer, whose class
// is given with its namespace.
TEST_F(HeadlessHostTest, SummaryNamesTheRunningLayersClass) {
    EXPECT_EQ(runningLayerClass(), "none");
    runScene(engine::Scene::create());
    EXPECT_EQ(runningLayerClass(), "empty");
    runRecordingScene();
    EXPECT_EQ(runningLayerClass(), "platform_test::RecordingLayer");
}

} // namespace
