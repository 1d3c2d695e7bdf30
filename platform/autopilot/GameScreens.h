#pragma once

#include "Classes/app/PlayerView.h"

#include "engine/base/Vec2.h"

#include <string>

namespace autopilot {

using player_view::Screen;
using player_view::touchSpot;

// A finger down and up at `spot` within one step, as a quick tap is, through the one road of
// host::deliverInput.
void tap(engine::Vec2 spot);

// Taps the running screen's widget `name` if it takes touches now; whether it did.
bool tapWidget(const std::string& name);

} // namespace autopilot
