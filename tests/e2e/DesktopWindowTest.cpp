// The real `cirrus` program in a real (virtual) X server, driven like a player would: real key
// presses through xdotool, the window manager's close message, screenshots of the window.

#include "tests/e2e/GameWindowTest.h"
#include "tests/e2e/ScreenPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using DesktopWindowTest = e2e::GameWindowTest;

TEST_F(DesktopWindowTest, PlaysTheLogoTakesKeysAndQuitsWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(startGame());

    // The window opens at the design size.
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x->windowSize(window, width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    waitForLogo();
    const auto logoSeen = Clock::now();

    // The logo takes no keys: it plays on to the title screen whatever is pressed.
    pressKeys("Left Right Up Down space Return Escape BackSpace");
    EXPECT_TRUE(game->isRunning());

    waitForTitle();
    EXPECT_GE(Clock::now() - logoSeen, std::chrono::seconds(5)) << "the logo was cut short";

    // Arrows do nothing on the title screen; the game keeps running.
    pressKeys("Left Right");
    EXPECT_TRUE(game->isRunning());

    // A resized window still shows the whole design area at its own shape: the picture's
    // corners show, black bars fill the window above and below it.
    ASSERT_EQ(xdotool("windowsize " + std::to_string(window) + " 700 700"), 0);
    const auto filled = [](const e2e::Screenshot& s) {
        const e2e::PictureBox box = e2e::pictureBoxIn(700, 700);
        const int right = box.left + box.width - 5;
        const int bottom = box.top + box.height - 5;
        return s.width == 700 && s.height == 700 && e2e::black(s.at(4, 4)) &&
               e2e::black(s.at(695, 695)) && !e2e::black(s.at(box.left + 4, box.top + 4)) &&
               !e2e::black(s.at(right, box.top + 4)) && !e2e::black(s.at(box.left + 4, bottom)) &&
               !e2e::black(s.at(right, bottom));
    };
    e2e::Screenshot square = waitForPicture(10.0, filled);
    const std::string squarePath = save(square, "resized");
    EXPECT_TRUE(filled(square)) << "see " << squarePath;

    // Closing the window ends the game cleanly, on the title screen.
    std::optional<int> code = closeWindow();
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    EXPECT_EQ(*code, 0) << gameStderr();
    EXPECT_NE(gameStdout().find("scene=CMainUILayer"), std::string::npos) << gameStdout();
}

} // namespace
