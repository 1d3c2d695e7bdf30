#pragma once

#include "tests/support/TestEnvironment.h"

#include "platform/shell/ReplayFile.h"

#include "Classes/app/AppDelegate.h"

#include <cstdint>
#include <functional>
#include <string>

namespace test_support {

// A game played by a script instead of a player: what it launches, how many steps it runs and
// what the player does before each of them.
struct ScriptedRun {
    AppDelegate::LaunchOptions launch;
    std::uint64_t steps = 0;
    // Delivers, through the environment's input, what the player does before step `step`.
    std::function<void(TestEnvironment& game, std::uint64_t step)> beforeStep;
};

// Plays `run` in a fresh game (a TestEnvironment of its own) while a ReplayRecorder records it,
// as the program records a run, and returns the replay, stamped with `build`.
host::Replay recordScriptedRun(const ScriptedRun& run, const std::string& build);

// The game's state as the program's replays check it.
host::StateCheck gameStateCheck();

} // namespace test_support
