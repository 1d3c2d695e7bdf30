#include "tests/e2e/GameWindowTest.h"

#include "tests/e2e/ScreenPictures.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous, for the sanitizer build's slow start, yet bounded so a hung game fails the test.
constexpr double kWindowSeconds = 20.0;
constexpr double kLogoSeconds = 15.0;
constexpr double kTitleSeconds = 30.0;
constexpr double kQuitSeconds = 20.0;

// A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// In sanitizer builds the window's system libraries (the session bus, X, GL) keep a few blocks
// to the end; the suppressions name only those libraries, so the game's own leaks still fail.
std::string leakOptionsWithSystemSuppressions() {
    // ChildProcess replaces an inherited variable of the same name, so options already set are
    // carried over here: "a=1" becomes "LSAN_OPTIONS=a=1:suppressions=...".
    const char* lsan = std::getenv("LSAN_OPTIONS");
    return std::string("LSAN_OPTIONS=") + (lsan ? lsan : "") + (lsan ? ":" : "") +
           "suppressions=" CIRRUS_LSAN_SUPPRESSIONS;
}

} // namespace

void GameWindowTest::SetUp() {
    xvfbPath = findProgram("Xvfb");
    if (xvfbPath.empty()) {
        GTEST_SKIP() << "Xvfb is not installed (make deps installs it): the window tests need a "
                        "virtual X server";
    }
    xdotoolPath = findProgram("xdotool");
    ASSERT_FALSE(xdotoolPath.empty()) << "xdotool is missing (make deps installs it)";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(CIRRUS_E2E_OUTPUT_DIR) / test->name();
    // Runs of one test side by side (the window soak's seeds) meet here: whichever clears the
    // folder first, the others must not fail on it.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder / "data", ignored);
}

void GameWindowTest::startGame(const std::vector<std::string>& environment) {
    if (!server) {
        server = std::make_unique<XvfbServer>(xvfbPath, xvfbScreen);
    }
    const std::string& display = server->getDisplay();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    std::vector<std::string> gameEnvironment{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                             leakOptionsWithSystemSuppressions()};
    gameEnvironment.insert(gameEnvironment.end(), environment.begin(), environment.end());
    // A frame count no test reaches: the game prints its summary line (the screen it was on)
    // when its window is closed.
    std::vector<std::string> arguments{"--data-dir", (folder / "data").string(), "--frames",
                                       "1000000000"};
    arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
    game = std::make_unique<ChildProcess>(
        CIRRUS_BINARY, arguments,
        gameEnvironment, (folder / "stdout.txt").string(), (folder / "stderr.txt").string());
    ASSERT_TRUE(game->started());
    if (!x) {
        x = std::make_unique<XConnection>(display);
    }
    ASSERT_TRUE(x->isOpen());
    window = 0;
    for (auto deadline = Clock::now() + std::chrono::duration<double>(kWindowSeconds);
         !window && Clock::now() < deadline && game->isRunning();) {
        window = x->findWindow(kTitle);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no window titled '" << kTitle << "'\n" << gameStderr();
}

int GameWindowTest::xdotool(const std::string& arguments) {
    // The shell splits the arguments into words, so they must be written as shell text; only the
    // program's path is quoted.
    return runCommand("DISPLAY=" + server->getDisplay() + " '" + xdotoolPath + "' " + arguments);
}

void GameWindowTest::pressKeys(const std::string& keys) {
    // The keys go to whichever window has the focus, so the focus is set first and --sync waits
    // until it has moved. The key names are separated by spaces and typed in order.
    const std::string arguments =
        "windowfocus --sync " + std::to_string(window) + " key --delay 60 " + keys;
    EXPECT_EQ(xdotool(arguments), 0) << "xdotool " << arguments;
}

void GameWindowTest::clickAt(int pixelX, int pixelY) {
    // The pixels count from the window's top left corner. --sync holds the click back until the
    // pointer has moved.
    const std::string arguments = "mousemove --sync --window " + std::to_string(window) + " " +
                                  std::to_string(pixelX) + " " + std::to_string(pixelY) +
                                  " click 1";
    EXPECT_EQ(xdotool(arguments), 0) << "xdotool " << arguments;
}

Screenshot GameWindowTest::capture() {
    return x->capture(window);
}

Screenshot GameWindowTest::waitForPicture(double seconds,
                                          const std::function<bool(const Screenshot&)>& test) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    Screenshot shot;
    // Takes at least one picture, even with no time given. After a timeout the last one is
    // returned although it did not pass, so callers must test it again.
    do {
        shot = capture();
        // A picture without width never reaches the test, which may read pixels.
        if (shot.width > 0 && test(shot)) {
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return shot;
}

std::string GameWindowTest::save(const Screenshot& shot, const std::string& name) {
    const std::string path = picturePath(name);
    EXPECT_TRUE(shot.writePng(path)) << "cannot write " << path;
    return path;
}

std::string GameWindowTest::picturePath(const std::string& name) const {
    return (folder / (name + ".png")).string();
}

Screenshot GameWindowTest::waitForLogo() {
    Screenshot logo = waitForPicture(kLogoSeconds, showsFirstLogo);
    const std::string path = save(logo, "logo");
    EXPECT_TRUE(showsFirstLogo(logo)) << "the logo never showed; see " << path;
    return logo;
}

Screenshot GameWindowTest::waitForTitle() {
    // The second and third logo pictures cover the screen; the title screen is none of the
    // three.
    const Screenshot cards[] = {loadAssetPicture("logo1.png"), loadAssetPicture("logo2.png")};
    for (const Screenshot& card : cards) {
        EXPECT_EQ(card.width, 1280) << "the logo pictures are missing from " CIRRUS_ASSETS_DIR;
    }
    // The title's sky is dark along the top edge (its clouds are white along the bottom), but
    // not black: a window whose first frame is not drawn yet is black all over.
    const auto skyAt = [](Screenshot::Pixel p) { return !nearWhite(p) && !black(p); };
    const auto titleShows = [&cards, &skyAt](const Screenshot& s) {
        return skyAt(s.at(8, 8)) && skyAt(s.at(s.width - 8, 8)) &&
               !showsFadedOverWhite(s, cards[0]) && !showsFadedOverWhite(s, cards[1]);
    };
    Screenshot title = waitForPicture(kTitleSeconds, titleShows);
    const std::string path = save(title, "title");
    EXPECT_TRUE(titleShows(title)) << "no title screen; see " << path;
    return title;
}

std::optional<int> GameWindowTest::closeWindow() {
    // This only asks; the game has to quit by itself. The result is empty if it still runs after
    // kQuitSeconds or died from a signal.
    x->askToClose(window);
    return game->waitForExit(kQuitSeconds);
}

std::string GameWindowTest::gameStdout() const {
    // The game may hold back output in its buffers, so read this after it has exited to get the
    // whole text.
    return readAll(folder / "stdout.txt");
}

std::string GameWindowTest::gameStderr() const {
    return readAll(folder / "stderr.txt");
}

} // namespace e2e
