#pragma once

#include "platform/autopilot/HangarChoice.h"

#include <string>

namespace autopilot {

// The next button a player would tap on the select screens to carry out `plan`: back from the
// "too few coins" pop-up, the hangar tab, the plane arrows until the plane shows, its buy
// button, the level tab, the level arrows until the level shows, and play. Empty when none of
// them takes a touch now (the screen is still coming up).
std::string nextHangarTap(const player_view::Hangar& hangar, const HangarPlan& plan,
                          const player_view::Progress& progress);

} // namespace autopilot
