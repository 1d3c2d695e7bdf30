#pragma once

#include "Classes/app/PlayerView.h"

#include <span>
#include <vector>

namespace autopilot {

// One plane of the hangar as the player sees it: its price and whether it is theirs.
struct PlaneOffer {
    int price = 0;
    bool owned = false;
};

// What the autopilot does in the hangar: which plane to fly (0-based), whether to buy it
// first, and which level to play (0-based).
struct HangarPlan {
    int plane = 0;
    bool buy = false;
    int level = 0;
    bool operator==(const HangarPlan&) const = default;
};

// The best plane it can have, by the game's own prices: of the planes owned or affordable with
// `coins`, the dearest (the later one of two at one price); and the highest level unlocked.
HangarPlan planHangarVisit(std::span<const PlaneOffer> planes, float coins, int levelUnlock,
                           int levelCount);

// The same from the player's progress: the game's prices, unlocks and coins.
HangarPlan planHangarVisit(const player_view::Progress& progress);

} // namespace autopilot
