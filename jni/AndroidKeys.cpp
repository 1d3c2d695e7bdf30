/*
 * Translates one Android key report into a game input event, or into nothing. Arrows are looked up
 * first and give an event on both press and release; the centre, enter and back keys give one on
 * press only.
 */
#include "jni/AndroidKeys.h"

#include "engine/input/RemoteKeys.h"

namespace host {

namespace {

std::optional<int> arrowPressCode(int keyCode) {
    switch (keyCode) {
    case AndroidKeyCode::kDpadLeft:
        return engine::RemoteKey::kLeftPressed;
    case AndroidKeyCode::kDpadUp:
        return engine::RemoteKey::kUpPressed;
    case AndroidKeyCode::kDpadRight:
        return engine::RemoteKey::kRightPressed;
    case AndroidKeyCode::kDpadDown:
        return engine::RemoteKey::kDownPressed;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent::Kind> buttonPress(int keyCode) {
    switch (keyCode) {
    case AndroidKeyCode::kDpadCenter:
        return InputEvent::Kind::Center;
    case AndroidKeyCode::kEnter:
    case AndroidKeyCode::kNumpadEnter:
        return InputEvent::Kind::Enter;
    case AndroidKeyCode::kBack:
        return InputEvent::Kind::Back;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<InputEvent> inputForAndroidKey(int keyCode, bool down, int repeatCount) {
    // Drops the repeats of a held key, so one long press moves the focus once. Releases pass
    // whatever their count.
    if (down && repeatCount > 0) {
        return std::nullopt;
    }
    if (const std::optional<int> arrow = arrowPressCode(keyCode)) {
        if (down) {
            return InputEvent{InputEvent::Kind::ArrowPressed, *arrow};
        }
        // The release code is derived from the press code, so one key table serves both
        // directions.
        return InputEvent{InputEvent::Kind::ArrowReleased,
                          engine::RemoteKey::releaseCodeFor(*arrow)};
    }
    if (const std::optional<InputEvent::Kind> press = buttonPress(keyCode); press && down) {
        return InputEvent{*press};
    }
    return std::nullopt;
}

} // namespace host
