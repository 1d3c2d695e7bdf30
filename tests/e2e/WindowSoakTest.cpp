// The window soak: a seeded monkey plays the real program in its own X server with no window
// manager, and treats its window as roughly as a window manager and a player together could:
// keys, held arrows, clicks, drags, resizes down to 1 x 1, hiding and showing, minimising,
// fullscreen. A watchdog between inputs fails the run when the game's window disappears while
// the game still runs, when the game ends other than by a clean exit, or when a sanitizer
// reports. A game that quits cleanly (the monkey confirmed the leave-the-game question) is
// started again. The failure names the seed and the last inputs.
//
// `make test` runs a short soak. The long run is opt-in:
//   CIRRUS_WINDOW_SOAK_SECONDS=300 CIRRUS_WINDOW_SOAK_SEED=7 build/release/tests/e2e/e2e_tests
//       --gtest_filter='WindowSoak*Long*'
// (one command line).
// CIRRUS_WINDOW_SOAK_SEED=N alone replays seed N in the short soak. The inputs are the seed's;
// their timing against the game's frames is not, so a replay repeats a failure only mostly.

#include "tests/e2e/GameWindowTest.h"
#include "tests/e2e/WindowMonkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for the short soak to hide, resize and fullscreen the window many times over.
constexpr double kShortSeconds = 20.0;
// A game that lost its window on the way out has this long to finish exiting (the sanitizer
// build checks for leaks first).
constexpr double kExitSeconds = 20.0;
// A sanitizer symbolises its report's stack before the game ends.
constexpr double kReportSeconds = 60.0;
// The inputs a failure lists.
constexpr std::size_t kRecentInputs = 25;

std::optional<std::uint64_t> fromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return std::nullopt;
    }
    return std::strtoull(text, nullptr, 10);
}

// The first line of a sanitizer's report in the game's error output, or empty.
std::string sanitizerReport(const std::string& errors) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"}) {
        const std::size_t at = errors.find(mark);
        if (at != std::string::npos) {
            const std::size_t lineStart = errors.rfind('\n', at);
            const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
            return errors.substr(begin, errors.find('\n', at) - begin);
        }
    }
    return {};
}

class WindowSoakTest : public e2e::GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // A folder of its own for each seed, so long runs of several seeds can run side by side.
        seed = fromEnvironment("CIRRUS_WINDOW_SOAK_SEED").value_or(1);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        folder += "-seed-" + std::to_string(seed);
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }

    void soak(double seconds) {
        inputLog.open(folder / "inputs.txt");
        ASSERT_NO_FATAL_FAILURE(startGame()) << replayNote();
        e2e::WindowMonkey monkey(seed);
        started = Clock::now();
        const auto deadline = started + std::chrono::duration<double>(seconds);
        int inputs = 0;
        while (Clock::now() < deadline) {
            ASSERT_NO_FATAL_FAILURE(watch());
            int width = 1;
            int height = 1;
            x->windowSize(window, width, height);
            const e2e::WindowInput input = monkey.next(window, width, height);
            note(input.description);
            // The X server refuses some inputs (focus for a hidden window): that is the soak.
            xdotool(input.xdotoolArguments + " >/dev/null 2>&1");
            ++inputs;
            std::this_thread::sleep_for(std::chrono::milliseconds(input.pauseMilliseconds));
        }
        ASSERT_NO_FATAL_FAILURE(watch());

        // The run ends as a player would end it: the window shown and focused, then closed.
        note("show, focus and close");
        xdotool("windowmap --sync " + std::to_string(window) + " >/dev/null 2>&1");
        xdotool("windowfocus --sync " + std::to_string(window) + " >/dev/null 2>&1");
        ASSERT_NO_FATAL_FAILURE(watch());
        const std::optional<int> code = closeWindow();
        EXPECT_EQ(code, std::optional<int>(0))
            << "the game did not exit cleanly when its window was closed: " << game->describeEnd()
            << "\n"
            << replayNote() << gameStderr();
        const std::string report = sanitizerReport(gameStderr());
        EXPECT_EQ(report, "") << replayNote() << gameStderr();
        std::printf("window soak seed %llu: %d inputs in %.0f s, %d restarts after the game "
                    "quit, %d new windows followed\n",
                    static_cast<unsigned long long>(seed), inputs, seconds, restarts,
                    windowsFollowed);
    }

private:
    // Fails the test when the game lost its window while running, ended badly, or a
    // sanitizer spoke; starts the game again when it quit cleanly.
    void watch() {
        const std::string report = sanitizerReport(gameStderr());
        if (!report.empty()) {
            // The report's first line comes before its stack: let the game finish writing it.
            game->waitForExit(kReportSeconds);
        }
        ASSERT_EQ(report, "") << "a sanitizer reported (" << game->describeEnd() << ")\n"
                              << replayNote() << gameStderr();
        // Gone, not hidden: a hidden window (or one shown again that nobody focused, with no
        // window manager to do it) keeps the game in the background, paused and drawing
        // nothing, as it should; a search for visible windows would not find it either.
        if (game->isRunning() && !x->windowExists(window)) {
            // Leaving the game destroys the window just before the process exits.
            game->waitForExit(kExitSeconds);
            if (game->isRunning()) {
                const unsigned long replacement = x->findWindow(kTitle);
                ASSERT_NE(replacement, 0u)
                    << "the game's window " << window << " is gone while the game still runs\n"
                    << replayNote() << gameStderr();
                note("the game now draws in a new window " + std::to_string(replacement));
                window = replacement;
                ++windowsFollowed;
                return;
            }
        }
        if (game->isRunning()) {
            return;
        }
        const std::string end = game->describeEnd();
        ASSERT_EQ(end, "exit code 0") << "the game ended\n" << replayNote() << gameStderr();
        ASSERT_EQ(sanitizerReport(gameStderr()), "") << replayNote() << gameStderr();
        // Quit by the monkey's keys: play on in a new game.
        ++restarts;
        fs::copy_file(folder / "stderr.txt",
                      folder / ("stderr-" + std::to_string(restarts) + ".txt"),
                      fs::copy_options::overwrite_existing);
        note("the game quit (exit code 0); started again");
        ASSERT_NO_FATAL_FAILURE(startGame()) << replayNote();
    }

    void note(const std::string& what) {
        const double at = std::chrono::duration<double>(Clock::now() - started).count();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%8.2f s: ", at);
        std::string line = stamp + what;
        inputLog << line << "\n";
        inputLog.flush();
        recent.push_back(std::move(line));
        if (recent.size() > kRecentInputs) {
            recent.pop_front();
        }
    }

    std::string replayNote() const {
        std::string text = "window soak seed " + std::to_string(seed) +
                           " (replay: CIRRUS_WINDOW_SOAK_SEED=" + std::to_string(seed) +
                           "); every input is in " + (folder / "inputs.txt").string() +
                           "; the last ones:\n";
        for (const std::string& line : recent) {
            text += "  " + line + "\n";
        }
        return text + "the game's errors:\n";
    }

    std::uint64_t seed = 0;
    Clock::time_point started = Clock::now();
    std::ofstream inputLog;
    std::deque<std::string> recent;
    int restarts = 0;
    int windowsFollowed = 0;
};

TEST_F(WindowSoakTest, ShortRunKeepsTheWindow) {
    soak(kShortSeconds);
}

TEST_F(WindowSoakTest, LongRunAsked) {
    const std::optional<std::uint64_t> seconds = fromEnvironment("CIRRUS_WINDOW_SOAK_SECONDS");
    if (!seconds) {
        GTEST_SKIP() << "opt-in: CIRRUS_WINDOW_SOAK_SECONDS=<seconds> [CIRRUS_WINDOW_SOAK_SEED=N]";
    }
    soak(static_cast<double>(*seconds));
}

} // namespace
