/*
 * Turns SDL key and gamepad codes into remote buttons, and remote buttons into the game's input
 * events. A keyboard event takes the whole path through deliverRemoteKey: look up the button, then
 * press or release it. The gamepad lookup only names the button and delivers nothing. Nothing is
 * remembered between calls, so two presses in a row send two events.
 */
#include "platform/desktop/RemoteButton.h"

#include "platform/shell/GameInput.h"

#include "engine/input/RemoteKeys.h"

namespace host {

namespace {

// Gives a press code for the four arrows alone; the empty result for the others is how press and
// release tell the two groups apart.
std::optional<int> arrowCode(RemoteButton button) {
    switch (button) {
    case RemoteButton::Left:
        return engine::RemoteKey::kLeftPressed;
    case RemoteButton::Up:
        return engine::RemoteKey::kUpPressed;
    case RemoteButton::Right:
        return engine::RemoteKey::kRightPressed;
    case RemoteButton::Down:
        return engine::RemoteKey::kDownPressed;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<RemoteButton> remoteButtonForKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return RemoteButton::Left;
    case SDLK_UP:
        return RemoteButton::Up;
    case SDLK_RIGHT:
        return RemoteButton::Right;
    case SDLK_DOWN:
        return RemoteButton::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return RemoteButton::Enter;
    case SDLK_SPACE:
        return RemoteButton::Center;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
        return RemoteButton::Back;
    default:
        return std::nullopt;
    }
}

std::optional<RemoteButton> remoteButtonForControllerButton(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return RemoteButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return RemoteButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return RemoteButton::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return RemoteButton::Down;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_X:
        return RemoteButton::Center;
    case SDL_CONTROLLER_BUTTON_START:
        return RemoteButton::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return RemoteButton::Back;
    default:
        return std::nullopt;
    }
}

void pressRemoteButton(RemoteButton button) {
    // Arrows leave here with their code, so the switch below has only Center, Enter and Back to
    // send.
    if (std::optional<int> code = arrowCode(button)) {
        deliverInput({InputEvent::Kind::ArrowPressed, *code});
        return;
    }
    switch (button) {
    case RemoteButton::Center:
        deliverInput({InputEvent::Kind::Center});
        break;
    case RemoteButton::Enter:
        deliverInput({InputEvent::Kind::Enter});
        break;
    case RemoteButton::Back:
        deliverInput({InputEvent::Kind::Back});
        break;
    default:
        break;
    }
}

void releaseRemoteButton(RemoteButton button) {
    if (std::optional<int> code = arrowCode(button)) {
        // The release code is derived from the press code, so one table serves both: Left gives
        // kLeftPressed on the way down and releaseCodeFor(kLeftPressed) on the way up.
        deliverInput({InputEvent::Kind::ArrowReleased, engine::RemoteKey::releaseCodeFor(*code)});
    }
}

void deliverRemoteKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) {
        return;
    }
    const std::optional<RemoteButton> button = remoteButtonForKey(event.keysym.sym);
    if (!button) {
        return;
    }
    // Whatever is not SDL_KEYDOWN counts as a release, so only key events may be passed in.
    if (event.type == SDL_KEYDOWN) {
        pressRemoteButton(*button);
    } else {
        releaseRemoteButton(*button);
    }
}

} // namespace host
