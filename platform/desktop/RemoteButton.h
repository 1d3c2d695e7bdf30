#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_events.h>
#include <SDL_keycode.h>

#include <optional>

namespace host {

// The buttons of the remote control the game is played with.
enum class RemoteButton { Left, Up, Right, Down, Center, Enter, Back };

// Keyboard: arrows -> arrows, Enter and keypad Enter -> enter, Space -> centre, Escape and
// Backspace -> back. Other keys are not part of the remote.
std::optional<RemoteButton> remoteButtonForKey(SDL_Keycode key);

// Gamepad: D-pad -> arrows, A and X -> centre, Start -> enter, B and Back -> back (the
// bottom face button is the one a thumb rests on: it fires the bomb and chooses).
std::optional<RemoteButton> remoteButtonForControllerButton(SDL_GameControllerButton button);

// Hands a press or a release to the keypad dispatcher. Only the arrows report releases (with
// their own codes); releasing another button sends nothing.
void pressRemoteButton(RemoteButton button);
void releaseRemoteButton(RemoteButton button);

// A keyboard event as the remote: a key of the remote pressed or released. A held key is one
// press (its repeats are dropped): the game moves the plane for as long as an arrow is down.
void deliverRemoteKey(const SDL_KeyboardEvent& event);

} // namespace host
