#pragma once

#include "platform/desktop/RemoteButton.h"

#include <vector>

namespace host {

// Turns a gamepad's left stick into arrow presses and releases. A direction is pressed when the
// stick leaves the dead zone and released when it comes back well inside it (the gap keeps a
// stick resting near the edge from chattering). Going straight from one side to the other
// releases the first arrow before pressing the second.
class StickArrows {
public:
    // SDL axis values run from -32768 to 32767; y grows downwards.
    static constexpr int kPressThreshold = 16000;
    static constexpr int kReleaseThreshold = 8000;

    struct Edge {
        RemoteButton button;
        bool pressed;
        bool operator==(const Edge&) const = default;
    };

    std::vector<Edge> moveX(int value);
    std::vector<Edge> moveY(int value);
    // Releases whatever the stick holds (the gamepad went away).
    std::vector<Edge> releaseAll();

private:
    // -1, 0 or +1 on each axis.
    int x = 0;
    int y = 0;
};

} // namespace host
