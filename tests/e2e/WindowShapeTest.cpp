// A window of another shape than the game's keeps the game's picture undistorted: the largest
// 16:9 box centred in it, black bars on the rest. Clicks go through the same box: the screens'
// buttons answer where they are drawn, and a click on a bar touches nothing.

#include "tests/e2e/GameWindowTest.h"
#include "tests/e2e/ScreenPictures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace {

constexpr double kScreenSeconds = 20.0;
// How long a screen that was about to change would surely have changed.
constexpr double kStaysSeconds = 1.5;
constexpr auto kMotionInterval = std::chrono::milliseconds(500);

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;

// A point of the design area, y up from the bottom edge, as the layouts place widgets.
struct DesignPoint {
    int x = 0;
    int y = 0;
};
// The play button's centre in the select screen's layout.
constexpr DesignPoint kPlayButton{1110, 110};
// Nowhere in particular on the title screen.
constexpr DesignPoint kAnywhere{400, 500};

struct WindowPoint {
    int x = 0;
    int y = 0;
};

struct WindowShape {
    const char* name;
    int width;
    int height;
    // A point of the window on one of its bars.
    WindowPoint onABar;
};

void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.width << " x " << shape.height;
}

// The virtual screen holds every window below whole, so each can be captured.
constexpr const char* kScreen = "1920x1200x24";

const WindowShape kShapes[] = {
    {"square", 1000, 1000, {500, 60}},
    {"wide", 1600, 600, {80, 300}},
    {"a little tall", 900, 700, {450, 20}},
};

class WindowShapeTest : public e2e::GameWindowTest,
                        public ::testing::WithParamInterface<WindowShape> {
protected:
    void SetUp() override {
        xvfbScreen = kScreen;
        GameWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        hangarBackground = e2e::loadAssetPicture("UI/SelectUI/background.png");
        ASSERT_EQ(hangarBackground.width, kDesignWidth)
            << "the hangar's background is missing from " CIRRUS_ASSETS_DIR;
    }

    // Where a design point is drawn in the window's picture box.
    WindowPoint windowPointOf(DesignPoint point) const {
        const WindowShape& shape = GetParam();
        const e2e::PictureBox box = e2e::pictureBoxIn(shape.width, shape.height);
        return {box.left + point.x * box.width / kDesignWidth,
                box.top + (kDesignHeight - point.y) * box.height / kDesignHeight};
    }

    void click(WindowPoint point) { clickAt(point.x, point.y); }

    bool hasTheShape(const e2e::Screenshot& s) const {
        return s.width == GetParam().width && s.height == GetParam().height;
    }

    // The hangar's background shows bare over much of the picture, undistorted, with black
    // bars around it.
    bool hangarShows(const e2e::Screenshot& s) const {
        constexpr double kHangarBackgroundShare = 0.3;
        return hasTheShape(s) && e2e::shareShowing(e2e::pictureInWindow(s), hangarBackground) >=
                                     kHangarBackgroundShare;
    }

    static bool barsAreBlack(const e2e::Screenshot& s) {
        return e2e::blackShareOfTheBars(s) == 1.0;
    }

    // The window takes the row's shape, pulled to its size from the top-left corner of the
    // screen so that all of it can be captured.
    void takeTheShape() {
        const WindowShape& shape = GetParam();
        const std::string id = std::to_string(window);
        ASSERT_EQ(xdotool("windowmove --sync " + id + " 0 0"), 0);
        ASSERT_EQ(xdotool("windowsize --sync " + id + " " + std::to_string(shape.width) + " " +
                          std::to_string(shape.height)),
                  0);
    }

    e2e::Screenshot hangarBackground;
};

TEST_P(WindowShapeTest, ThePictureKeepsItsShapeAndClicksLandWhereItIsDrawn) {
    const WindowShape& shape = GetParam();
    ASSERT_NO_FATAL_FAILURE(startGame());
    waitForLogo();
    waitForTitle();

    ASSERT_NO_FATAL_FAILURE(takeTheShape());
    const auto shapedTitle = [&](const e2e::Screenshot& s) {
        return hasTheShape(s) && barsAreBlack(s) && !e2e::black(s.at(s.width / 2, s.height / 2));
    };
    const e2e::Screenshot title = waitForPicture(kScreenSeconds, shapedTitle);
    const std::string titlePath = save(title, "title");
    ASSERT_TRUE(hasTheShape(title))
        << "the window is " << title.width << " x " << title.height << "; see " << titlePath;
    EXPECT_TRUE(barsAreBlack(title))
        << e2e::blackShareOfTheBars(title) << " of the bars are black; see " << titlePath;

    // A click anywhere on the title's picture leads on; on a bar it is no click at all.
    constexpr double kOtherScreen = 20.0;
    click(shape.onABar);
    const auto leftTheTitle = [&](const e2e::Screenshot& s) {
        return e2e::meanDifference(s, title) > kOtherScreen;
    };
    const e2e::Screenshot afterBarClick = waitForPicture(kStaysSeconds, leftTheTitle);
    EXPECT_FALSE(leftTheTitle(afterBarClick))
        << "a click on the bar left the title; see " << save(afterBarClick, "title-bar-click");

    click(windowPointOf(kAnywhere));
    const e2e::Screenshot hangar =
        waitForPicture(kScreenSeconds, [&](const e2e::Screenshot& s) { return hangarShows(s); });
    const std::string hangarPath = save(hangar, "hangar");
    ASSERT_TRUE(hangarShows(hangar))
        << "no undistorted hangar in the picture's box; see " << hangarPath << " and "
        << save(e2e::pictureInWindow(hangar), "hangar-picture");
    EXPECT_TRUE(barsAreBlack(hangar))
        << e2e::blackShareOfTheBars(hangar) << " of the bars are black; see " << hangarPath;

    // The play button answers where it is drawn, never from a bar.
    click(shape.onABar);
    const auto leftTheHangar = [&](const e2e::Screenshot& s) { return !hangarShows(s); };
    const e2e::Screenshot stillHangar = waitForPicture(kStaysSeconds, leftTheHangar);
    EXPECT_TRUE(hangarShows(stillHangar))
        << "a click on the bar left the hangar; see " << save(stillHangar, "hangar-bar-click");

    click(windowPointOf(kPlayButton));
    const e2e::Screenshot battle = waitForPicture(kScreenSeconds, leftTheHangar);
    const std::string battlePath = save(battle, "battle");
    ASSERT_FALSE(hangarShows(battle)) << "the play button did not answer; see " << battlePath;
    std::this_thread::sleep_for(kMotionInterval);
    const e2e::Screenshot later = capture();
    const std::string laterPath = save(later, "battle-later");
    constexpr double kBattleMovingShare = 0.2;
    EXPECT_GT(e2e::changedShare(battle, later), kBattleMovingShare)
        << "no battle after the play button; compare " << battlePath << " with " << laterPath;
    EXPECT_TRUE(barsAreBlack(later)) << "the battle draws on the bars; see " << laterPath;

    std::optional<int> code = closeWindow();
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    EXPECT_EQ(*code, 0) << gameStderr();
}

std::string shapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest, ::testing::ValuesIn(kShapes), shapeName);

} // namespace
