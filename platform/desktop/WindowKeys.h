#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

namespace host {

// Keys that work the window rather than the game.
enum class WindowKey {
    // F11, or Alt with Enter: desktop fullscreen on and off.
    ToggleFullscreen,
    // F3: the frame-time overlay on and off.
    FrameOverlay,
    // F12: a screenshot into the data folder.
    Screenshot,
};

// The window key a pressed key with these modifiers (SDL_Keymod bits) is, if any. Enter
// without Alt, and every other key, belongs to the game.
std::optional<WindowKey> windowKeyFor(SDL_Keycode key, std::uint16_t modifiers);

} // namespace host
