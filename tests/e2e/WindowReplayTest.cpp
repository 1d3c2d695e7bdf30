// The window keeps its last run as last.replay in the data folder; played back headless and
// in the window, that run ends in the very state the window's did: the window's keys, its trips to
// the background and its real clock all come out of the file.

#include "tests/e2e/GameWindowTest.h"

#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using WindowReplayTest = e2e::GameWindowTest;

std::string framesOf(const std::string& summary) {
    const std::size_t space = summary.find(' ');
    return summary.rfind("frames=", 0) == 0 ? summary.substr(7, space - 7) : std::string();
}

TEST_F(WindowReplayTest, TheWindowsLastReplayPlaysBackToTheSameDigestHeadlessAndInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    waitForTitle();
    // Into the hangar and on into a battle, flown about a little.
    pressKeys("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    pressKeys("Down Down Return");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    pressKeys("Left Left Up Right");
    // Hidden and shown: the game goes to the background; the keys' focus brings it back.
    const std::string id = std::to_string(window);
    EXPECT_EQ(xdotool("windowunmap --sync " + id), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(xdotool("windowmap --sync " + id), 0);
    pressKeys("Right Down space");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    clickAt(640, 360);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::optional<int> code = closeWindow();
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    ASSERT_EQ(*code, 0) << gameStderr();

    const std::string windowLine = gameStdout();
    const std::string digest = test_support::summaryDigest(windowLine);
    ASSERT_EQ(digest.size(), 16u) << windowLine;
    const std::filesystem::path last = folder / "data" / "last.replay";
    ASSERT_TRUE(std::filesystem::exists(last)) << gameStderr();
    const std::string recording = test_support::fileText(last);
    EXPECT_NE(recording.find(" background\n"), std::string::npos) << "the trip away is in it";
    EXPECT_NE(recording.find(" press "), std::string::npos) << "the keys are in it";
    EXPECT_NE(recording.find(" touch-began "), std::string::npos) << "the click is in it";

    const test_support::ProgramOutcome played = test_support::runProgram(
        CIRRUS_BINARY, "--headless --replay '" + last.string() + "'", folder);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(test_support::summaryDigest(played.out), digest)
        << "window: " << windowLine << "replay: " << played.out << played.err;
    EXPECT_EQ(framesOf(played.out), framesOf(windowLine));

    // The window plays it back as well, in real time, to the same end; the player's keys are
    // not asked for, and the replay keeps no last.replay of its own anywhere.
    const std::filesystem::path elsewhere = folder / "replay-data";
    const test_support::ProgramOutcome inWindow = test_support::runProgram(
        CIRRUS_BINARY, "--replay '" + last.string() + "' --data-dir '" + elsewhere.string() + "'",
        folder, "DISPLAY=" + server->getDisplay() + " SDL_AUDIODRIVER=dummy timeout 180");
    EXPECT_EQ(inWindow.exitCode, 0) << inWindow.err;
    EXPECT_EQ(test_support::summaryDigest(inWindow.out), digest) << inWindow.out << inWindow.err;
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(test_support::fileText(last), recording);
}

} // namespace
