#include "platform/autopilot/ArrowKeys.h"

#include "platform/shell/GameInput.h"

#include "engine/input/RemoteKeys.h"

namespace autopilot {

namespace {

constexpr int kLeft = 0;
constexpr int kUp = 1;
constexpr int kRight = 2;
constexpr int kDown = 3;

// The arrows in the order of their codes: left, up, right, down.
constexpr int kPressed[] = {engine::RemoteKey::kLeftPressed, engine::RemoteKey::kUpPressed,
                            engine::RemoteKey::kRightPressed, engine::RemoteKey::kDownPressed};
constexpr int kReleased[] = {engine::RemoteKey::kLeftReleased, engine::RemoteKey::kUpReleased,
                             engine::RemoteKey::kRightReleased, engine::RemoteKey::kDownReleased};

} // namespace

void ArrowKeys::hold(Heading heading) {
    std::array<bool, 4> wanted{};
    wanted[kLeft] = heading.x < 0;
    wanted[kRight] = heading.x > 0;
    wanted[kUp] = heading.y > 0;
    wanted[kDown] = heading.y < 0;
    // Releases first, so a craft turning round never has both arrows of an axis down.
    for (std::size_t arrow = 0; arrow < held.size(); ++arrow) {
        if (held[arrow] && !wanted[arrow]) {
            host::deliverInput({host::InputEvent::Kind::ArrowReleased, kReleased[arrow]});
            held[arrow] = false;
        }
    }
    for (std::size_t arrow = 0; arrow < held.size(); ++arrow) {
        if (!held[arrow] && wanted[arrow]) {
            host::deliverInput({host::InputEvent::Kind::ArrowPressed, kPressed[arrow]});
            held[arrow] = true;
        }
    }
}

Heading ArrowKeys::heading() const {
    return {(held[kRight] ? 1 : 0) - (held[kLeft] ? 1 : 0),
            (held[kUp] ? 1 : 0) - (held[kDown] ? 1 : 0)};
}

} // namespace autopilot
