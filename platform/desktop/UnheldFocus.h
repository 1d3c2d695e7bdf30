#pragma once

#include <SDL.h>

namespace host {

// Gives `window` the keyboard focus when no window holds it. A window manager always hands the
// focus to some window, so this takes it from no one; on an X server without one, a window
// that was hidden and shown again is never given the focus back, and the game, which plays
// only while its window is focused, would wait in the background for good.
void takeFocusNobodyHolds(SDL_Window* window);

} // namespace host
