#pragma once

#include <cstdint>
#include <functional>

namespace host {

// Every step of the game is exactly 1/60 s of game time, on every host.
inline constexpr double kGameStepSeconds = 1.0 / 60.0;

// Whether a step hands its picture to the renderer.
enum class StepPicture { Drawn, Skipped };

// One game step as the windowless hosts take it: the clock advances by 1/60 s and the
// director runs one frame, drawn or not as `picture` says (the game plays the same either
// way). Nothing happens while the director's animation is stopped (the app is in the
// background) or after the director ended. Returns whether a frame ran.
bool runGameStep(StepPicture picture);

// Hears, after each step a host ran, how many steps the run has run (the replay recorder
// takes its checks there). Empty: nobody listens.
using StepWatcher = std::function<void(std::uint64_t stepsRun)>;

} // namespace host
