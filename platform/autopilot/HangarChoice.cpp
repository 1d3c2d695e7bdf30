#include "platform/autopilot/HangarChoice.h"

#include "Classes/data/GlobalData.h"

#include <algorithm>

namespace autopilot {

HangarPlan planHangarVisit(std::span<const PlaneOffer> planes, float coins, int levelUnlock,
                           int levelCount) {
    HangarPlan plan;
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
    plan.level = std::clamp(levelUnlock, 0, std::max(levelCount - 1, 0));
    return plan;
}

std::vector<PlaneOffer> planeOffers(const CGlobalData& data) {
    std::vector<PlaneOffer> offers;
    for (std::size_t i = 0; i < data.planeDataList.size(); ++i) {
        offers.push_back(
            {data.planeDataList[i].price, data.getUnlockPlaneByIndex(static_cast<unsigned>(i))});
    }
    return offers;
}

HangarPlan planHangarVisit(const CGlobalData& data) {
    const std::vector<PlaneOffer> offers = planeOffers(data);
    return planHangarVisit(offers, data.goldCoins, data.levelUnlock,
                           static_cast<int>(data.levelDataList.size()));
}

} // namespace autopilot
