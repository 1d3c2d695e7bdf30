// A window hidden and shown again, on an X server with no window manager: nobody gives the
// window the keyboard focus back, and the game, which plays only while its window is focused,
// must still come back to play rather than wait in the background for good.

#include "tests/e2e/GameWindowTest.h"
#include "tests/e2e/ScreenPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HiddenWindowTest = e2e::GameWindowTest;

// Generous for the sanitizer build, which draws the logo slowly.
constexpr double kDrawSeconds = 20.0;

TEST_F(HiddenWindowTest, PlaysOnWhenItsWindowIsShownAgainWithNoWindowManager) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    const std::string id = std::to_string(window);
    // Focused, as a window manager would leave a window the player clicked.
    ASSERT_EQ(xdotool("windowfocus --sync " + id), 0);
    waitForLogo();

    // Hidden, the game goes to the background: the logo stops where it was.
    ASSERT_EQ(xdotool("windowunmap --sync " + id), 0);
    ASSERT_EQ(xdotool("windowmap --sync " + id), 0);

    // Shown again, the window is black until the game draws in it once more; then the logo
    // plays on to the title screen without anyone touching the window.
    const auto drawn = [](const e2e::Screenshot& s) {
        return !e2e::black(s.at(8, 8)) && !e2e::black(s.at(s.width / 2, s.height / 2));
    };
    const e2e::Screenshot shown = waitForPicture(kDrawSeconds, drawn);
    const std::string path = save(shown, "shown-again");
    EXPECT_TRUE(drawn(shown)) << "the game never drew in its window again; see " << path;
    waitForTitle();

    std::optional<int> code = closeWindow();
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    EXPECT_EQ(*code, 0) << gameStderr();
    EXPECT_NE(gameStdout().find("scene=CMainUILayer"), std::string::npos) << gameStdout();
}

} // namespace
