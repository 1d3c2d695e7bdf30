#pragma once

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XWindow.h"
#include "tests/e2e/XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The real `cirrus` program in a fresh virtual X server for each test, played through the X
// server as a player would: key presses and mouse clicks through xdotool, screenshots through
// X. The game's data folder, its output and the screenshots a test saves stay in the test's own
// folder under CIRRUS_E2E_OUTPUT_DIR. Tests skip, saying why, where Xvfb is not installed.
class GameWindowTest : public ::testing::Test {
protected:
    static constexpr const char* kTitle = "Cirrus Strike";

    void SetUp() override;

    // Starts Xvfb (the first time) and the game, then waits for the game's window. Fails fatally when either
    // does not come up, so callers wrap it in ASSERT_NO_FATAL_FAILURE. `environment`
    // ("NAME=value") is given to the game after the fixture's own, so it can replace them (the
    // sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise).
    void startGame(const std::vector<std::string>& environment = {});
    // Given to the game after the data folder and frame count (--renderer gles2, say).
    std::vector<std::string> gameArguments;

    // Runs xdotool on the test's display; its exit code.
    int xdotool(const std::string& arguments);
    // Real key presses, as the X server's keyboard delivers them to the focused window.
    void pressKeys(const std::string& keys);
    // A real left click at a pixel of the window (from its top-left corner).
    void clickAt(int pixelX, int pixelY);

    Screenshot capture();
    // Screenshots until one passes `test` or `seconds` went by; the last one is returned.
    Screenshot waitForPicture(double seconds, const std::function<bool(const Screenshot&)>& test);
    // Writes `shot` into the test's folder; the path, for messages.
    std::string save(const Screenshot& shot, const std::string& name);
    // Where `save` writes the screenshot called `name`.
    std::string picturePath(const std::string& name) const;

    // The first logo picture, then the title screen after the other two: each is waited for,
    // saved and checked.
    Screenshot waitForLogo();
    Screenshot waitForTitle();

    // Asks the window to close as a window manager's close button does; the exit code once the
    // game quit, nullopt when it did not.
    std::optional<int> closeWindow();

    std::string gameStdout() const;
    std::string gameStderr() const;

    std::filesystem::path folder;
    // The virtual screen startGame gives the game ("WxHxDEPTH").
    std::string xvfbScreen = XvfbServer::kScreen;
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<ChildProcess> game;
    std::unique_ptr<XConnection> x;
    unsigned long window = 0;

private:
    std::string xvfbPath;
    std::string xdotoolPath;
};

} // namespace e2e
