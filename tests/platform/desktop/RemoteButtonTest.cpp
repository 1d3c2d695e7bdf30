/*
 * Follows a key or gamepad button from its SDL code to a RemoteButton, then through a press and a
 * release to the running scene. The layer in that scene records each call as text, so the tests
 * compare what the game received and not just the mapping. Inputs without a mapping must give an
 * empty optional.
 */
#include "platform/desktop/RemoteButton.h"

#include <SDL_keyboard.h>

#include "tests/platform/RecordingLayer.h"
#include "tests/support/GameTest.h"

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace {

using host::RemoteButton;
using platform_test::RecordingLayer;
using Calls = std::vector<std::string>;

// Puts a fresh recording layer into a running scene before each test, since presses are handed to
// the scene that runs.
class RemoteButtonTest : public test_support::GameTest {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        layer = RecordingLayer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // What one press and one release of `button` hand to the game.
    Calls pressAndRelease(RemoteButton button) {
        // Clearing first keeps the calls of earlier table rows out of this result.
        layer->calls.clear();
        host::pressRemoteButton(button);
        host::releaseRemoteButton(button);
        return layer->calls;
    }

    // Set in SetUp; the fixture never deletes it.
    RecordingLayer* layer = nullptr;
};

TEST_F(RemoteButtonTest, KeyboardKeysBecomeRemoteKeys) {
    struct Key {
        SDL_Keycode key;
        Calls calls;
    };
    // Arrows report both edges, with the release code four above the press code: left is 5, then
    // 9. Enter, center and back give one call for the whole press and release.
    const Key keys[] = {
        {SDLK_LEFT, {"arrowPressed 5", "arrowReleased 9"}},
        {SDLK_UP, {"arrowPressed 6", "arrowReleased 10"}},
        {SDLK_RIGHT, {"arrowPressed 7", "arrowReleased 11"}},
        {SDLK_DOWN, {"arrowPressed 8", "arrowReleased 12"}},
        {SDLK_RETURN, {"enter"}},
        {SDLK_KP_ENTER, {"enter"}},
        {SDLK_SPACE, {"center"}},
        {SDLK_ESCAPE, {"back"}},
        {SDLK_BACKSPACE, {"back"}},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(SDL_GetKeyName(key.key));
        std::optional<RemoteButton> button = host::remoteButtonForKey(key.key);
        // Fatal, because the optional is dereferenced on the next line.
        ASSERT_TRUE(button);
        EXPECT_EQ(pressAndRelease(*button), key.calls);
    }
    for (SDL_Keycode other : {SDLK_a, SDLK_TAB, SDLK_F1, SDLK_LSHIFT}) {
        EXPECT_FALSE(host::remoteButtonForKey(other)) << SDL_GetKeyName(other);
    }
}

TEST_F(RemoteButtonTest, GamepadButtonsBecomeRemoteKeys) {
    struct Button {
        SDL_GameControllerButton button;
        Calls calls;
    };
    // Several buttons may share one remote key: A and X both give center, B and Back both give
    // back. The arrow codes must equal those of the keyboard, so the game cannot tell the two
    // devices apart.
    const Button buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"arrowPressed 5", "arrowReleased 9"}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"arrowPressed 6", "arrowReleased 10"}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"arrowPressed 7", "arrowReleased 11"}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"arrowPressed 8", "arrowReleased 12"}},
        {SDL_CONTROLLER_BUTTON_A, {"center"}},
        {SDL_CONTROLLER_BUTTON_X, {"center"}},
        {SDL_CONTROLLER_BUTTON_START, {"enter"}},
        {SDL_CONTROLLER_BUTTON_B, {"back"}},
        {SDL_CONTROLLER_BUTTON_BACK, {"back"}},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(b.button));
        std::optional<RemoteButton> button = host::remoteButtonForControllerButton(b.button);
        ASSERT_TRUE(button);
        EXPECT_EQ(pressAndRelease(*button), b.calls);
    }
    for (SDL_GameControllerButton other : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_GUIDE,
                                           SDL_CONTROLLER_BUTTON_LEFTSHOULDER}) {
        EXPECT_FALSE(host::remoteButtonForControllerButton(other));
    }
}

} // namespace
