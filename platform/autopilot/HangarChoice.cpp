/*
 * Picks the plane and level to play; the overload for a player's progress gathers the offers and
 * hands them to the other one.
 */
#include "platform/autopilot/HangarChoice.h"

#include <algorithm>

namespace autopilot {

HangarPlan planHangarVisit(std::span<const PlaneOffer> planes, float coins, int levelUnlock,
                           int levelCount) {
    HangarPlan plan;
    // Below zero, so that a plane priced 0 can win too. If no plane is within reach, the plan
    // keeps plane 0 and buys nothing.
    int dearest = -1;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const PlaneOffer& offer = planes[i];
        const bool within = offer.owned || static_cast<float>(offer.price) <= coins;
        if (within && offer.price >= dearest) {
            dearest = offer.price;
            plan.plane = static_cast<int>(i);
            plan.buy = !offer.owned;
        }
    }
    // With 5 levels, an unlock of 5 becomes level 4.
    plan.level = std::clamp(levelUnlock, 0, std::max(levelCount - 1, 0));
    return plan;
}

HangarPlan planHangarVisit(const player_view::Progress& progress) {
    std::vector<PlaneOffer> offers;
    for (std::size_t i = 0; i < progress.planePrices.size(); ++i) {
        offers.push_back({progress.planePrices[i], progress.planeOwned[i]});
    }
    return planHangarVisit(offers, progress.coins, progress.levelUnlock, progress.levelCount);
}

} // namespace autopilot
