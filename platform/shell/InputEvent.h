#pragma once

#include "engine/base/Vec2.h"

namespace host {

// One thing a player did to the game, as every host hands it over: a remote-control key, a
// finger (or the mouse), the app leaving or coming back, the drawing surface lost.
struct InputEvent {
    enum class Kind {
        ArrowPressed,  // code: 5 left, 6 up, 7 right, 8 down (RemoteKeys.h)
        ArrowReleased, // code: 9..12, the release codes of the same arrows
        Center,
        Enter,
        Back,
        TouchBegan, // code: the touch's id; location in design coordinates, y up
        TouchMoved,
        TouchEnded,
        Background,
        Foreground,
        SurfaceLost, // the host has dropped its backend's device state already
    };

    Kind kind = Kind::Center;
    int code = 0;
    engine::Vec2 location{};

    bool operator==(const InputEvent&) const = default;
};

} // namespace host
