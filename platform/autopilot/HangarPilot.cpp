/*
 * Finds the next tap by comparing what the hangar shows with the plan and answering the first
 * difference. Nothing is remembered between calls, so a plan is carried out by asking again after
 * each tap.
 */
#include "platform/autopilot/HangarPilot.h"

#include "platform/autopilot/GameScreens.h"

namespace autopilot {

namespace {

bool takesTouches(const char* name) {
    return touchSpot(name).has_value();
}

// `name` when it takes a touch now, else the tab that opens its panel.
std::string throughTab(const char* name, const char* tab) {
    if (takesTouches(name)) {
        return name;
    }
    return takesTouches(tab) ? tab : "";
}

} // namespace

std::string nextHangarTap(const player_view::Hangar& hangar, const HangarPlan& plan,
                          const player_view::Progress& progress) {
    if (takesTouches("Button_CoinsInsReturn")) {
        return "Button_CoinsInsReturn";
    }
    if (hangar.planeIndex != plan.plane) {
        // With plane 0 showing and plane 2 wanted, the right arrow is the answer until planeIndex
        // is 2.
        return throughTab(hangar.planeIndex < plan.plane ? "Button_PlaneRight" : "Button_PlaneLeft",
                          "Button_BaseCorvaneLab");
    }
    // plan.buy can still be true after the purchase, so ownership is read from progress as well.
    if (plan.buy && !progress.planeOwned[static_cast<std::size_t>(plan.plane)]) {
        return throughTab("PlaneBuyButton", "Button_BaseCorvaneLab");
    }
    if (hangar.levelIndex != plan.level) {
        return throughTab(hangar.levelIndex < plan.level ? "Button_LevelRight" : "Button_LevelLeft",
                          "Button_BaseLevelSelect");
    }
    return takesTouches("Button_BasePlay") ? "Button_BasePlay" : "";
}

} // namespace autopilot
