// Any X client may destroy the game's window (a desktop's task killer, `xdotool windowclose`).
// The game must not live on without it: in the foreground or in the background it saves, says
// so in one line and quits.
#include "tests/e2e/GameWindowTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using WindowLossTest = e2e::GameWindowTest;

TEST_F(WindowLossTest, ADestroyedWindowEndsTheGameWithOneClearLine) {
    struct Case {
        const char* name;
        bool hiddenFirst; // hidden, the game sits in the background, waiting for its window
    };
    for (const Case& c : {Case{"in the foreground", false}, Case{"in the background", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startGame());
        waitForTitle();
        const std::string id = std::to_string(window);
        if (c.hiddenFirst) {
            ASSERT_EQ(xdotool("windowunmap --sync " + id), 0);
            // Long enough for the game to have read the hiding and gone to the background.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ASSERT_TRUE(game->isRunning());
        }
        ASSERT_EQ(xdotool("windowclose " + id), 0);

        const std::optional<int> exit = game->waitForExit(20.0);
        ASSERT_TRUE(exit.has_value()) << "the game lives on without its window";
        EXPECT_EQ(*exit, 1) << game->describeEnd();
        const std::string err = gameStderr();
        EXPECT_NE(err.find("another program destroyed the game's window; the game saves and "
                           "quits"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    }
}

} // namespace
