/*
 * Drives the app through launch, leaving for the background, returning and closing, then checks
 * what each left in the director, the recorded sound calls, the settings store and settings.json.
 * Except for the closing test, which builds its own AppDelegate, each test calls boot before
 * anything that depends on a launch. The director, settings and global data are singletons, so a
 * test and the app work on the same objects.
 */
#include "Classes/app/AppDelegate.h"
#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"

#include "tests/support/GameTest.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using test_support::GameTest;

// A file that cannot be opened gives an empty string, so a missing settings file shows up as a
// failed search in the checks below.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppDelegateTest : public GameTest {
protected:
    engine::Director& director = engine::Director::getInstance();
};

TEST_F(AppDelegateTest, LaunchSetsUpTheScreenAndStartsWithTheLogo) {
    // The size and frame interval differ from the expected ones, so the checks after boot pass
    // only if the launch sets both itself.
    director.setDesignResolutionSize(640.0f, 480.0f, engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 30.0);

    EXPECT_TRUE(boot());
    EXPECT_EQ(director.getWinSize(), (engine::Size{1280.0f, 720.0f}));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);

    step();
    EXPECT_NE(runningLayerAs<CLogoScene>(), nullptr);
}

TEST_F(AppDelegateTest, ABattleLaunchFliesThatLevelAndReportsItInTheSummary) {
    // Level 2 arrives unchanged as levelId, while the 3 is expected as selectedPlaneId 2, one
    // lower.
    ASSERT_TRUE(boot(AppDelegate::LaunchOptions{2, 3}));
    step();
    const CGameLayer* battle = runningLayerAs<CGameLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->levelId, 2);
    EXPECT_EQ(CGlobalData::getSingleton().selectedPlaneId, 2);
    // The battle's first life is spent on the craft that flies in.
    EXPECT_EQ(app()->summaryFields(),
              "level=2 state=2 score=0 kills=0 enemies=0 coins=0 lives=0 stars=0 record=0");

    // Changed after launch, these show that the summary reads current values; 45.9 coins are
    // reported as 45, cut and not rounded.
    CGlobalData::getSingleton().score = 1500;
    CGlobalData::getSingleton().goldCoins = 45.9f;
    EXPECT_EQ(app()->summaryFields(),
              "level=2 state=2 score=1500 kills=0 enemies=0 coins=45 lives=0 stars=0 record=0");
}

TEST_F(AppDelegateTest, ANormalLaunchHasNoBattleToReport) {
    ASSERT_TRUE(boot());
    step();
    EXPECT_NE(runningLayerAs<CLogoScene>(), nullptr);
    EXPECT_EQ(app()->summaryFields(), "");
}

TEST_F(AppDelegateTest, ExactFitShowsTheWholeDesignAreaOnAnyWindow) {
    ASSERT_TRUE(boot());
    struct Window {
        float width, height;
    };
    // The second window scales width by 1000/1280 and height by 1000/720, so its middle (500, 500)
    // must still land on (640, 360).
    for (Window window : {Window{1280, 720}, Window{1000, 1000}, Window{2560, 600}}) {
        SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
        director.setFrameSize(engine::Size{window.width, window.height});
        // Window corners (y down) land on the design corners (y up): stretched, not cropped.
        EXPECT_EQ(director.convertToDesign({0.0f, 0.0f}), (engine::Vec2{0.0f, 720.0f}));
        EXPECT_EQ(director.convertToDesign({window.width, window.height}),
                  (engine::Vec2{1280.0f, 0.0f}));
        EXPECT_EQ(director.convertToDesign({window.width / 2, window.height / 2}),
                  (engine::Vec2{640.0f, 360.0f}));
    }
}

TEST_F(AppDelegateTest, BackgroundPausesEverythingAndSavesSettings) {
    ASSERT_TRUE(boot());
    runFrames(10);
    audio().clearCalls();
    // Leaves a change unsaved, so the later checks prove that entering the background wrote it
    // out.
    engine::UserDefault::getInstance().setIntegerForKey("GoldCoins", 321);

    host().enterBackground();
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(audio().hasCall("pauseBackgroundMusic"));
    EXPECT_FALSE(engine::UserDefault::getInstance().hasUnsavedChanges());
    EXPECT_NE(readFile(dataFolder() / "settings.json").find("\"GoldCoins\""), std::string::npos);

    // No frames while away: the logo stands still.
    const std::uint64_t frames = director.getTotalFrames();
    // runFrames returns how many frames really ran, here none of the 60 asked for.
    EXPECT_EQ(runFrames(60), 0);
    EXPECT_EQ(director.getTotalFrames(), frames);
}

TEST_F(AppDelegateTest, ForegroundResumesEvenWhenAPanelHadPausedTheGame) {
    ASSERT_TRUE(boot());
    runFrames(10);
    // A battle panel paused the director before the app left.
    director.pause();
    host().enterBackground();
    // Cleared after leaving, so the resume call found below can only come from the return.
    audio().clearCalls();

    host().enterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(audio().hasCall("resumeBackgroundMusic"));
    EXPECT_EQ(runFrames(5), 5);
}

TEST_F(AppDelegateTest, ClosingSavesSettingsAndEndsTheSound) {
    {
        // The inner scope destroys the app before the checks, and clearing the calls inside it
        // means "end" must come from the destructor.
        AppDelegate app;
        engine::UserDefault::getInstance().setBoolForKey("Music", true);
        audio().clearCalls();
    }
    EXPECT_TRUE(audio().hasCall("end"));
    EXPECT_FALSE(engine::UserDefault::getInstance().hasUnsavedChanges());
    EXPECT_NE(readFile(dataFolder() / "settings.json").find("\"Music\""), std::string::npos);
}

} // namespace
