/*
 * Turns the left mouse button and fingers into the game's touches, in design coordinates. A touch
 * begins only where the window point falls on the game's picture; once begun, its moves and its
 * end are delivered wherever the pointer goes, so the game sees it finish. The pressed flag and
 * the finger map remember which touches began, and events without a beginning are dropped.
 */
#include "platform/desktop/PointerTouches.h"

#include "platform/desktop/WindowPicture.h"
#include "platform/shell/GameInput.h"

#include "engine/director/Director.h"

#include <optional>

namespace host {

namespace {

constexpr int kMouseTouchId = 0;

// Where the game's picture sits in the window as it is now.
WindowPicture currentPicture() {
    const engine::Director& director = engine::Director::getInstance();
    return WindowPicture(director.getFrameSize(), director.getWinSize());
}

} // namespace

bool PointerTouches::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button);
        return true;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger);
        return true;
    default:
        return false;
    }
}

void PointerTouches::mouseButton(const SDL_MouseButtonEvent& event) {
    // SDL can also report a finger as a mouse with this id; taking both would deliver the same
    // touch twice.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    const engine::Vec2 point{static_cast<float>(event.x), static_cast<float>(event.y)};
    const WindowPicture picture = currentPicture();
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press beside the picture leaves the flag unset, so the drag and release that follow
        // are ignored too.
        if (const std::optional<engine::Vec2> location = picture.designPointAt(point)) {
            mouseDown = true;
            deliverInput({InputEvent::Kind::TouchBegan, kMouseTouchId, *location});
        }
    } else if (mouseDown) {
        mouseDown = false;
        deliverInput(
            {InputEvent::Kind::TouchEnded, kMouseTouchId, picture.designPointToward(point)});
    }
}

void PointerTouches::mouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || !mouseDown) {
        return;
    }
    const engine::Vec2 point{static_cast<float>(event.x), static_cast<float>(event.y)};
    deliverInput({InputEvent::Kind::TouchMoved, kMouseTouchId,
                  currentPicture().designPointToward(point)});
}

void PointerTouches::finger(const SDL_TouchFingerEvent& event) {
    // Fingers come in 0..1 across the window.
    const engine::Size frame = engine::Director::getInstance().getFrameSize();
    // Scaled to window units like the mouse's: 0.25 across a frame 1280 wide is 320.
    const engine::Vec2 point{event.x * frame.width, event.y * frame.height};
    const WindowPicture picture = currentPicture();
    if (event.type == SDL_FINGERDOWN) {
        const std::optional<engine::Vec2> location = picture.designPointAt(point);
        if (!location) {
            return;
        }
        // SDL's finger id is swapped for a small touch number. A finger already in the map keeps
        // its number, and the counter moves on only when a new entry was made.
        auto [entry, added] = fingers.try_emplace(event.fingerId, nextFingerTouchId);
        if (added) {
            ++nextFingerTouchId;
        }
        deliverInput({InputEvent::Kind::TouchBegan, entry->second, *location});
        return;
    }
    auto found = fingers.find(event.fingerId);
    // This finger went down outside the picture, so the game never heard of it.
    if (found == fingers.end()) {
        return;
    }
    const engine::Vec2 location = picture.designPointToward(point);
    if (event.type == SDL_FINGERMOTION) {
        deliverInput({InputEvent::Kind::TouchMoved, found->second, location});
    } else {
        deliverInput({InputEvent::Kind::TouchEnded, found->second, location});
        // Erased only after delivery, which still reads the number from the entry. If SDL uses the
        // finger id again, that touch gets a fresh number.
        fingers.erase(found);
    }
}

} // namespace host
