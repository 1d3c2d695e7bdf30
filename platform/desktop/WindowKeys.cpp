/*
 * Maps SDL key presses to window commands by a stateless switch; nullopt leaves the key to the
 * game.
 */
#include "platform/desktop/WindowKeys.h"

namespace host {

std::optional<WindowKey> windowKeyFor(SDL_Keycode key, std::uint16_t modifiers) {
    switch (key) {
    case SDLK_F11:
        return WindowKey::ToggleFullscreen;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // Either Alt key counts, because KMOD_ALT holds both the left and right bits.
        if ((modifiers & KMOD_ALT) != 0) {
            return WindowKey::ToggleFullscreen;
        }
        return std::nullopt;
    case SDLK_F3:
        return WindowKey::FrameOverlay;
    case SDLK_F12:
        return WindowKey::Screenshot;
    default:
        return std::nullopt;
    }
}

} // namespace host
