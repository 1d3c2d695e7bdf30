#include "platform/autopilot/GameScreens.h"

#include "platform/shell/GameInput.h"

namespace autopilot {

namespace {

// The mouse's finger on the desktop: a tap of the autopilot reads like a click.
constexpr int kFinger = 0;

} // namespace

void tap(engine::Vec2 spot) {
    host::deliverInput({host::InputEvent::Kind::TouchBegan, kFinger, spot});
    host::deliverInput({host::InputEvent::Kind::TouchEnded, kFinger, spot});
}

bool tapWidget(const std::string& name) {
    const std::optional<engine::Vec2> spot = touchSpot(name);
    if (spot) {
        tap(*spot);
    }
    return spot.has_value();
}

} // namespace autopilot
