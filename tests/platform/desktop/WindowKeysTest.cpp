/*
 * Checks which key and modifier pairs act on the window; an empty optional leaves the key to the
 * game.
 */
#include "platform/desktop/WindowKeys.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using host::WindowKey;

TEST(WindowKeysTest, KeysWithModifiersWorkTheWindowOrBelongToTheGame) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t modifiers;
        std::optional<WindowKey> expected;
    };
    // Modifiers are tested as bits, not for equality: either Alt will do, and Num Lock beside it
    // changes nothing. Enter needs Alt, while F11 toggles fullscreen with or without Shift.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, WindowKey::ToggleFullscreen},
        {SDLK_F11, KMOD_LSHIFT, WindowKey::ToggleFullscreen},
        {SDLK_RETURN, KMOD_LALT, WindowKey::ToggleFullscreen},
        {SDLK_RETURN, KMOD_RALT, WindowKey::ToggleFullscreen},
        {SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, WindowKey::ToggleFullscreen},
        // Plain Enter is the remote's enter, also with locks or other modifiers held.
        {SDLK_RETURN, KMOD_NONE, std::nullopt},
        {SDLK_RETURN, KMOD_NUM | KMOD_CAPS, std::nullopt},
        {SDLK_RETURN, KMOD_LCTRL, std::nullopt},
        {SDLK_KP_ENTER, KMOD_NONE, std::nullopt},
        // Alt alone does not make another key a window key.
        {SDLK_SPACE, KMOD_LALT, std::nullopt},
        {SDLK_F3, KMOD_NONE, WindowKey::FrameOverlay},
        {SDLK_F12, KMOD_NONE, WindowKey::Screenshot},
        {SDLK_F1, KMOD_NONE, std::nullopt},
        {SDLK_ESCAPE, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the key and modifiers in a failure, as several rows share a key.
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " mod " + std::to_string(c.modifiers));
        EXPECT_EQ(host::windowKeyFor(c.key, c.modifiers), c.expected);
    }
}

} // namespace
