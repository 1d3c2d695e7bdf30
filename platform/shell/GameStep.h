#pragma once

namespace host {

// Every step of the game is exactly 1/60 s of game time, on every host.
inline constexpr double kGameStepSeconds = 1.0 / 60.0;

// One game step as the windowless hosts take it: the clock advances by 1/60 s and the
// director runs one frame, drawn. Nothing happens while the director's animation is stopped
// (the app is in the background) or after the director ended. Returns whether a frame ran.
bool runGameStep();

} // namespace host
