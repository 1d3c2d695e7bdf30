#pragma once

#include "platform/autopilot/Heading.h"

#include <array>

namespace autopilot {

// The four arrows as the autopilot's fingers hold them: pressed when a heading wants them and
// held for as long as it does, released when it no longer does. Every press and release goes
// the one road of host::deliverInput.
class ArrowKeys {
public:
    // Presses and releases what it takes for exactly the arrows of `heading` to be held.
    void hold(Heading heading);
    // Lets go of every held arrow.
    void releaseAll() { hold(Heading{}); }
    // Forgets what it held without a word to the game: the screen holding them is gone, and
    // the next one starts with no arrow down.
    void forget() { held = {}; }
    Heading heading() const;

private:
    // Left, up, right, down: the order of the remote's codes.
    std::array<bool, 4> held{};
};

} // namespace autopilot
