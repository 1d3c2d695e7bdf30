// The player's walk through the real screens: from the title screen to the hangar of the select
// screen and on into a battle, once with the keyboard and once with the mouse. Each screen is
// told from its screenshots: the hangar by its background picture, the battle by its motion.

#include "tests/e2e/GameWindowTest.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/support/GlDriverPin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// The game's moves take a frame or two; a screen's set-up in the sanitizer build takes longer.
constexpr double kScreenSeconds = 20.0;
// Long enough for sprites to move, short enough for the battle to be still on.
constexpr auto kMotionInterval = std::chrono::milliseconds(500);

// A point of the 1280 x 720 design area, y up from the bottom edge, as the layouts place widgets.
struct DesignPoint {
    int x = 0;
    int y = 0;
};
constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
// The play button's centre in the select screen's layout.
constexpr DesignPoint kPlayButton{1110, 110};
// Nowhere in particular on the title screen.
constexpr DesignPoint kAnywhere{400, 500};

class ScreenWalkTest : public e2e::GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        hangarBackground = e2e::loadAssetPicture("UI/SelectUI/background.png");
        ASSERT_EQ(hangarBackground.width, kDesignWidth)
            << "the hangar's background is missing from " CIRRUS_ASSETS_DIR;
    }

    bool hangarShows(const e2e::Screenshot& s) const {
        // The hangar's background picture shows bare, between its widgets, over much of the
        // screen; dark pixels elsewhere match it by chance on a few percent at the most.
        constexpr double kHangarBackgroundShare = 0.3;
        return e2e::shareShowing(s, hangarBackground) >= kHangarBackgroundShare;
    }

    // Two different screens differ by far more than this mean channel difference; one screen
    // redrawn with its small animations (the title's frame, the hangar's plane) stays well
    // under.
    static constexpr double kOtherScreen = 20.0;

    // A click at a point of the design area, wherever the window stretches it to.
    void clickAtDesign(DesignPoint point) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(x->windowSize(window, width, height));
        clickAt(point.x * width / kDesignWidth, (kDesignHeight - point.y) * height / kDesignHeight);
    }

    // The screen after `previous`: saved as `name` once it differs from `previous` as a whole
    // and shows, or not, the hangar's background.
    e2e::Screenshot waitForNextScreen(const std::string& name, const e2e::Screenshot& previous,
                                      bool isTheHangar) {
        const auto shows = [&](const e2e::Screenshot& s) {
            return hangarShows(s) == isTheHangar && e2e::meanDifference(s, previous) > kOtherScreen;
        };
        e2e::Screenshot next = waitForPicture(kScreenSeconds, shows);
        const std::string path = save(next, name);
        EXPECT_EQ(hangarShows(next), isTheHangar)
            << "the hangar's background shows on " << e2e::shareShowing(next, hangarBackground)
            << " of the " << name << " screen; see " << path;
        EXPECT_GT(e2e::meanDifference(next, previous), kOtherScreen)
            << "the " << name << " screen looks like the one before; see " << path;
        return next;
    }

    e2e::Screenshot waitForHangar(const e2e::Screenshot& title) {
        return waitForNextScreen("hangar", title, true);
    }

    // The battle's screenshot, checked to differ from the hangar and to move on its own.
    e2e::Screenshot waitForBattle(const e2e::Screenshot& hangar) {
        // The scrolling map and the sprites change most of the screen within half a second.
        constexpr double kBattleMovingShare = 0.3;
        const e2e::Screenshot battle = waitForNextScreen("battle", hangar, false);
        std::this_thread::sleep_for(kMotionInterval);
        const e2e::Screenshot later = capture();
        const std::string laterPath = save(later, "battle-later");
        EXPECT_GT(e2e::changedShare(battle, later), kBattleMovingShare)
            << "the battle stands still; compare " << picturePath("battle") << " with "
            << laterPath;
        return later;
    }

    // Closes the window in the battle: the game quits cleanly and says it was in the battle.
    void expectQuitsFromTheBattle() {
        std::optional<int> code = closeWindow();
        ASSERT_TRUE(code) << "the game did not quit when its window was closed";
        EXPECT_EQ(*code, 0) << gameStderr();
        const std::string out = gameStdout();
        const std::size_t scene = out.rfind("scene=");
        ASSERT_NE(scene, std::string::npos) << out;
        const std::size_t start = scene + std::string("scene=").size();
        EXPECT_EQ(out.substr(start, out.find_first_of(" \n", start) - start), "CGameLayer") << out;
    }

    e2e::Screenshot hangarBackground;
};

TEST_F(ScreenWalkTest, ByKeysFromTheTitleThroughTheHangarIntoABattleAndItsStopPanel) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    waitForLogo();
    const e2e::Screenshot title = waitForTitle();

    pressKeys("Return");
    const e2e::Screenshot hangar = waitForHangar(title);

    // Enter works the focused widget, at first the hangar's own tab: the hangar stays, long
    // after a screen that was about to change would have changed.
    pressKeys("Return");
    const auto leftTheHangar = [&](const e2e::Screenshot& s) { return !hangarShows(s); };
    const e2e::Screenshot stillHangar = waitForPicture(1.5, leftTheHangar);
    const std::string stillPath = save(stillHangar, "hangar-after-enter");
    EXPECT_TRUE(hangarShows(stillHangar)) << "enter on the hangar's tab left it; see " << stillPath;

    // Down to the left arrow, down to play (plane 0 is free, level 1 open), enter presses it.
    pressKeys("Down Down Return");
    const e2e::Screenshot battle = waitForBattle(hangar);

    // Back opens the stop panel over the battle, which pauses: its veil darkens the picture,
    // which then stops changing.
    pressKeys("Escape");
    constexpr double kVeiledBrightness = 0.75;
    const double battleBrightness = e2e::meanBrightness(battle);
    const auto veiled = [&](const e2e::Screenshot& s) {
        return e2e::meanBrightness(s) < kVeiledBrightness * battleBrightness;
    };
    EXPECT_TRUE(veiled(waitForPicture(kScreenSeconds, veiled))) << "no stop panel";
    // A screenshot may catch the frame that opened the panel half drawn.
    std::this_thread::sleep_for(kMotionInterval);
    const e2e::Screenshot stopped = capture();
    const std::string path = save(stopped, "stop-panel");
    EXPECT_TRUE(veiled(stopped)) << "no stop panel over the battle; see " << path;
    std::this_thread::sleep_for(kMotionInterval);
    const e2e::Screenshot stillStopped = capture();
    const std::string laterPath = save(stillStopped, "stop-panel-later");
    EXPECT_EQ(e2e::changedShare(stopped, stillStopped), 0.0)
        << "the paused battle still moves; compare " << path << " with " << laterPath;

    expectQuitsFromTheBattle();

    // The hangar's chatter is kept in the data folder's log, off the player's terminal.
    EXPECT_EQ(gameStderr().find("unschedule"), std::string::npos) << gameStderr();
    std::ifstream logFile(folder / "data/cirrus.log");
    const std::string logged(std::istreambuf_iterator<char>(logFile), {});
    EXPECT_NE(logged.find("unschedule\n"), std::string::npos) << logged;
}

TEST_F(ScreenWalkTest, ByMouseFromTheTitleThroughTheHangarIntoABattle) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    waitForLogo();
    const e2e::Screenshot title = waitForTitle();

    // A click anywhere on the title screen leads on.
    clickAtDesign(kAnywhere);
    const e2e::Screenshot hangar = waitForHangar(title);

    clickAtDesign(kPlayButton);
    waitForBattle(hangar);

    expectQuitsFromTheBattle();
}

// The same walk drawn by the game's own OpenGL ES 2 renderer, in the ES context SDL makes on
// the X server (Mesa's software rasteriser here), keys first and the mouse in the battle.
TEST_F(ScreenWalkTest, OnTheGles2RendererFromTheTitleThroughTheHangarIntoABattle) {
    gameArguments = {"--renderer", "gles2"};
    ASSERT_NO_FATAL_FAILURE(startGame(test_support::softwareGlDriverPinEnvironment()));
    waitForLogo();
    const e2e::Screenshot title = waitForTitle();
    pressKeys("Return");
    const e2e::Screenshot hangar = waitForHangar(title);
    clickAtDesign(kPlayButton);
    waitForBattle(hangar);
    expectQuitsFromTheBattle();
    EXPECT_NE(gameStderr().find("OpenGL ES 2 renderer"), std::string::npos) << gameStderr();
}

// The window is pulled to odd sizes and hidden and shown again (the game goes to the
// background and comes back) over and over while a battle runs, keys arriving in between: the
// game never quits, and once the window has its size back the battle fills it and flies on.
TEST_F(ScreenWalkTest, ABattleOutlastsResizesAndTripsToTheBackground) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    waitForLogo();
    const e2e::Screenshot title = waitForTitle();
    pressKeys("Return");
    const e2e::Screenshot hangar = waitForHangar(title);
    pressKeys("Down Down Return");
    waitForBattle(hangar);

    struct WindowSize {
        int width = 0;
        int height = 0;
    };
    // Every second one is hidden and shown again; those fit on the screen, so they can be
    // captured whole.
    constexpr WindowSize kOddSizes[] = {{1, 1},     {640, 360}, {1279, 3},   {800, 600},
                                        {333, 777}, {97, 700},  {1280, 800}, {500, 500}};
    const std::string id = std::to_string(window);
    for (std::size_t i = 0; i < std::size(kOddSizes); ++i) {
        const WindowSize size = kOddSizes[i];
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        EXPECT_EQ(xdotool("windowsize " + id + " " + std::to_string(size.width) + " " +
                          std::to_string(size.height)),
                  0);
        if (i % 2 == 1) {
            // Hidden, the window loses the focus too; shown again it stays without it, so the
            // game stays in the background: the battle stands still.
            EXPECT_EQ(xdotool("windowunmap --sync " + id), 0);
            std::this_thread::sleep_for(kMotionInterval / 5);
            EXPECT_EQ(xdotool("windowmap --sync " + id), 0);
            std::this_thread::sleep_for(kMotionInterval);
            const e2e::Screenshot away = capture();
            std::this_thread::sleep_for(kMotionInterval);
            const e2e::Screenshot stillAway = capture();
            ASSERT_GT(away.width, 0) << "no screenshot of the shown window";
            EXPECT_EQ(e2e::changedShare(away, stillAway), 0.0)
                << "the battle went on in the background; compare "
                << save(away, std::string("background-") + std::to_string(i)) << " with "
                << save(stillAway, std::string("background-") + std::to_string(i) + "-later");
        }
        // Focuses the window first, which brings the game back to the foreground.
        pressKeys(i % 2 == 0 ? "Left Up Return" : "Right Down");
        ASSERT_TRUE(game->isRunning()) << gameStderr();
    }

    ASSERT_EQ(xdotool("windowsize " + id + " 1280 720"), 0);
    const auto fullSize = [](const e2e::Screenshot& s) {
        return s.width == 1280 && s.height == 720 && !e2e::black(s.at(4, 4)) &&
               !e2e::black(s.at(1275, 715));
    };
    const e2e::Screenshot back = waitForPicture(kScreenSeconds, fullSize);
    const std::string backPath = save(back, "battle-after-resizes");
    EXPECT_TRUE(fullSize(back)) << "the battle does not fill its window again; see " << backPath;
    std::this_thread::sleep_for(kMotionInterval);
    const e2e::Screenshot later = capture();
    const std::string laterPath = save(later, "battle-after-resizes-later");
    constexpr double kBattleMovingShare = 0.3;
    EXPECT_GT(e2e::changedShare(back, later), kBattleMovingShare)
        << "the battle stands still after coming back; compare " << backPath << " with "
        << laterPath;

    expectQuitsFromTheBattle();
}

} // namespace
