// The real `cirrus` program in a real (virtual) X server, driven like a player would: real key
// presses through xdotool, the window manager's close message, screenshots of the window.

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XWindow.h"
#include "tests/e2e/XvfbServer.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Cirrus Strike";

bool nearWhite(e2e::Screenshot::Pixel p) {
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}
bool black(e2e::Screenshot::Pixel p) {
    return p.r < 8 && p.g < 8 && p.b < 8;
}

// Whether a tenth of the pixels of the box around the screen's centre are not white: the first
// logo picture (560 x 300, its own background white) is there.
bool somethingInTheCentre(const e2e::Screenshot& s) {
    int coloured = 0;
    int total = 0;
    for (int y = s.height / 2 - 150; y < s.height / 2 + 150; y += 4) {
        for (int x = s.width / 2 - 280; x < s.width / 2 + 280; x += 4) {
            ++total;
            coloured += nearWhite(s.at(x, y)) ? 0 : 1;
        }
    }
    return coloured * 10 >= total;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A picture of the game's assets, as RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

Picture loadPicture(const fs::path& path) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels) {
        picture.rgb.assign(pixels, pixels + picture.width * picture.height * 3);
        stbi_image_free(pixels);
    }
    return picture;
}

// Whether the window shows `picture` faded in over white at some opacity: the best opacity is
// fitted to the screenshot and the leftover difference must be small.
bool showsFadedOverWhite(const e2e::Screenshot& shot, const Picture& picture) {
    if (picture.width != shot.width || picture.height != shot.height) {
        return false;
    }
    double cross = 0.0;
    double norm = 0.0;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3 * 7) {
        const double fromWhiteShot = 255.0 - shot.rgb[i];
        const double fromWhitePicture = 255.0 - picture.rgb[i];
        cross += fromWhiteShot * fromWhitePicture;
        norm += fromWhitePicture * fromWhitePicture;
    }
    const double opacity = norm > 0.0 ? cross / norm : 0.0;
    double error = 0.0;
    int samples = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); i += 3 * 7) {
        const double expected = 255.0 - opacity * (255.0 - picture.rgb[i]);
        error += std::abs(shot.rgb[i] - expected);
        ++samples;
    }
    return samples > 0 && error / samples < 6.0;
}

// Screenshots until one passes `test` or `seconds` went by; the last one is returned.
e2e::Screenshot waitForPicture(e2e::XConnection& x, unsigned long window, double seconds,
                               const std::function<bool(const e2e::Screenshot&)>& test) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    e2e::Screenshot shot;
    do {
        shot = x.capture(window);
        if (shot.width > 0 && test(shot)) {
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return shot;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = e2e::findProgram("Xvfb");
        if (xvfb.empty()) {
            GTEST_SKIP() << "Xvfb is not installed (make deps installs it): the window test "
                            "needs a virtual X server";
        }
        xdotool = e2e::findProgram("xdotool");
        ASSERT_FALSE(xdotool.empty()) << "xdotool is missing (make deps installs it)";
        folder = fs::path(CIRRUS_E2E_OUTPUT_DIR) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }

    // Real key presses, as the X server's keyboard delivers them to the focused window.
    void pressKeys(const std::string& display, unsigned long window, const std::string& keys) {
        const std::string command = "DISPLAY=" + display + " '" + xdotool +
                                    "' windowfocus --sync " + std::to_string(window) +
                                    " key --delay 60 " + keys;
        EXPECT_EQ(e2e::runCommand(command), 0) << command;
    }

    std::string xvfb;
    std::string xdotool;
    fs::path folder;
};

TEST_F(DesktopWindowTest, PlaysTheLogoTakesKeysAndQuitsWhenClosed) {
    e2e::XvfbServer server(xvfb);
    const std::string display = server.getDisplay();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    // In sanitizer builds the game keeps every check but the leak report: the X, GL and bus
    // libraries keep a few blocks to the end, some in drivers unloaded before the report could
    // name them. The game's own code is leak-checked by the headless runs.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0";
    e2e::ChildProcess game(CIRRUS_BINARY, {"--data-dir", (folder / "data").string()},
                           {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", asanOptions},
                           (folder / "stdout.txt").string(), (folder / "stderr.txt").string());
    ASSERT_TRUE(game.started());
    e2e::XConnection x(display);
    ASSERT_TRUE(x.isOpen());

    // The window opens at the design size.
    unsigned long window = 0;
    for (auto deadline = Clock::now() + std::chrono::seconds(20);
         !window && Clock::now() < deadline && game.isRunning();) {
        window = x.findWindow(kTitle);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no window titled '" << kTitle << "'\n"
                          << readAll(folder / "stderr.txt");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x.windowSize(window, width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    // The first logo picture, centred on the white screen.
    const auto logoShows = [](const e2e::Screenshot& s) {
        return nearWhite(s.at(8, 8)) && nearWhite(s.at(s.width - 8, s.height - 8)) &&
               somethingInTheCentre(s);
    };
    e2e::Screenshot logo = waitForPicture(x, window, 15.0, logoShows);
    const auto logoSeen = Clock::now();
    logo.writePng((folder / "logo.png").string());
    EXPECT_TRUE(logoShows(logo)) << "the logo never showed; see " << (folder / "logo.png");

    // The logo takes no keys: it plays on to the title screen whatever is pressed.
    pressKeys(display, window, "Left Right Up Down space Return Escape BackSpace");
    EXPECT_TRUE(game.isRunning());

    // The second and third pictures cover the screen; the title screen is none of the three.
    const Picture cards[] = {loadPicture(fs::path(CIRRUS_ASSETS_DIR) / "logo1.png"),
                             loadPicture(fs::path(CIRRUS_ASSETS_DIR) / "logo2.png")};
    for (const Picture& card : cards) {
        ASSERT_EQ(card.width, 1280) << "the logo pictures are missing from " CIRRUS_ASSETS_DIR;
    }
    // The title's sky is dark along the top edge (its clouds are white along the bottom).
    const auto titleShows = [&cards](const e2e::Screenshot& s) {
        return !nearWhite(s.at(8, 8)) && !nearWhite(s.at(s.width - 8, 8)) &&
               !showsFadedOverWhite(s, cards[0]) && !showsFadedOverWhite(s, cards[1]);
    };
    e2e::Screenshot title = waitForPicture(x, window, 30.0, titleShows);
    title.writePng((folder / "title.png").string());
    EXPECT_TRUE(titleShows(title)) << "no title screen; see " << (folder / "title.png");
    EXPECT_GE(Clock::now() - logoSeen, std::chrono::seconds(5)) << "the logo was cut short";

    // Arrows do nothing on the title screen; the game keeps running.
    pressKeys(display, window, "Left Right");
    EXPECT_TRUE(game.isRunning());

    // A resized window still shows the whole design area, stretched: nothing is left black.
    ASSERT_EQ(e2e::runCommand("DISPLAY=" + display + " '" + xdotool + "' windowsize " +
                              std::to_string(window) + " 700 700"),
              0);
    const auto filled = [](const e2e::Screenshot& s) {
        return s.width == 700 && s.height == 700 && !black(s.at(4, 4)) && !black(s.at(695, 4)) &&
               !black(s.at(4, 695)) && !black(s.at(695, 695));
    };
    e2e::Screenshot square = waitForPicture(x, window, 10.0, filled);
    square.writePng((folder / "resized.png").string());
    EXPECT_TRUE(filled(square)) << "see " << (folder / "resized.png");

    // Closing the window ends the game cleanly, on the title screen.
    x.askToClose(window);
    std::optional<int> code = game.waitForExit(20.0);
    ASSERT_TRUE(code) << "the game did not quit when its window was closed";
    EXPECT_EQ(*code, 0) << readAll(folder / "stderr.txt");
    EXPECT_NE(readAll(folder / "stdout.txt").find("scene=CMainUILayer"), std::string::npos)
        << readAll(folder / "stdout.txt");
}

} // namespace
