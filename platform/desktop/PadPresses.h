#pragma once

#include "platform/desktop/RemoteButton.h"
#include "platform/desktop/StickArrows.h"

#include <map>
#include <set>
#include <vector>

namespace host {

// Merges the buttons and left sticks of every connected gamepad into one remote control. A
// remote button is pressed when the first holder (a pad's button or its stick) takes it and
// released when the last one lets go, so a d-pad and a stick, or two pads, pushing the same
// way make one press and one release. A pad that goes away lets go of everything it held.
// Pads are named by SDL's joystick instance id; nothing here touches a device.
class PadPresses {
public:
    using Edge = StickArrows::Edge;

    std::vector<Edge> buttonDown(int pad, RemoteButton button);
    std::vector<Edge> buttonUp(int pad, RemoteButton button);
    // The left stick's axes, SDL's values (-32768..32767, y grows downwards).
    std::vector<Edge> stickX(int pad, int value);
    std::vector<Edge> stickY(int pad, int value);
    std::vector<Edge> padRemoved(int pad);

private:
    struct Pad {
        std::set<RemoteButton> buttons;
        StickArrows stick;
    };

    // Turns one holder's edges into the remote's edges.
    std::vector<Edge> merge(const std::vector<Edge>& holderEdges);

    std::map<int, Pad> pads;
    std::map<RemoteButton, int> holders;
};

} // namespace host
