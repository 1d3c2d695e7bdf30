#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct SoakSettings {
    std::uint64_t seed = 1;
    // The run ends after this many battles have started, or after `maxSteps` steps.
    int battles = 0;
    std::uint64_t maxSteps = 0;
    // Every input is printed with its step, to follow a failing seed.
    bool trace = false;
};

struct SoakResult {
    std::uint64_t steps = 0;
    int battles = 0;
    int screenSwitches = 0;
    // The exit buttons end the application; the run then starts it again, as a player would.
    int restarts = 0;
    // What the battles went through, to tell how much of the game a run saw.
    int stopPanels = 0;
    int resurrectionPanels = 0;
    int resurrections = 0;
    int statistics = 0;
    int backgroundTrips = 0;
    // What went wrong, each with its seed and step; the run stops at the first.
    std::vector<std::string> faults;
    // The live engine objects of each kind of screen (LiveObjectBaselines::summary).
    std::string baselines;
    // Engine objects alive before the game was started and after it was put away again.
    std::size_t liveBefore = 0;
    std::size_t liveAfter = 0;
};

// Boots the game headless with a fresh data folder and lets the monkey of `settings.seed`
// play it: after every screen switch the engine objects alive must come back to the
// baseline of that kind of screen, and the log must show no failed assertion or
// over-release. When the game is put away every engine object it made must be gone.
SoakResult runSoak(const SoakSettings& settings);

} // namespace soak
