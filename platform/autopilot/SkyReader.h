#pragma once

#include "platform/autopilot/Sky.h"

#include "Classes/app/PlayerView.h"

#include "engine/base/Vec2.h"

#include <cstdint>
#include <unordered_map>

namespace autopilot {

// Reads the battle's sky as the game shows it into a Sky: the craft, the enemies' shots and bodies, the items
// and what to aim at. How fast each thing moves it learns as a player does, from where it was
// the step before; a shot seen for the first time is taken at its own heading and speed.
// It only reads: nothing of the battle changes.
class SkyReader {
public:
    // The sky of the battle `battle` (runningScreenId) at `step` (the host's step count). A
    // step that does not follow the last one read (the battle was paused, or another battle
    // began) starts the motions anew.
    Sky read(const player_view::Sky& seen, const player_view::Battle& battle,
             const void* battleId, std::uint64_t step);

private:
    // Per game step: where `node` is now less where it was the step before, or `firstGuess`
    // for a node not seen then.
    engine::Vec2 motionOf(const void* id, engine::Vec2 centre, engine::Vec2 firstGuess);

    std::unordered_map<const void*, engine::Vec2> before;
    std::unordered_map<const void*, engine::Vec2> now;
    std::uint64_t lastStep = 0;
    const void* lastBattle = nullptr;
};

} // namespace autopilot
