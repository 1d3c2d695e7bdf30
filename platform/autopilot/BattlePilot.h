#pragma once

#include "platform/autopilot/ArrowKeys.h"
#include "platform/autopilot/SkyReader.h"

#include <cstdint>

namespace autopilot {

// Flies the craft through a battle the way a player on the remote does: holds the arrows that
// keep it out of the way of the shots and the enemies ahead, fetches items when nothing
// threatens, lines up under what it shoots at, and presses enter for the super bomb when one is
// ready and a hit is near.
class BattlePilot {
public:
    // One step of `battle` (`step`: the host's step count). While the craft is not under the
    // player's control (coming in, lost, landing) or a panel is open, no arrow is held.
    void fly(const player_view::Battle& battle, std::uint64_t step);
    // Lets go of every arrow.
    void letGo() { arrows.releaseAll(); }
    // The battle that held the arrows is gone.
    void forget() { arrows.forget(); }

    // A volley of the bomb lasts 0.9 s; the next waits until it is over.
    static constexpr int kBombPauseSteps = 60;

private:
    SkyReader reader;
    ArrowKeys arrows;
    std::uint64_t bombAllowedFrom = 0;
};

} // namespace autopilot
