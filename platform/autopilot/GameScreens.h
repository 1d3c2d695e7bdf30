#pragma once

#include "engine/base/Vec2.h"

#include <optional>
#include <string>

class CGameLayer;
class SelectUILayer;

namespace engine {
class Node;
} // namespace engine

namespace autopilot {

// Which of the game's screens is on stage, told from the running scene's layer.
enum class Screen {
    None,   // no scene yet, or one without a layer
    Logo,   // the logo pictures: nothing to do but wait
    Title,  // the title: any key leads on
    Hangar, // the select screens: the hangar, the level panel and their pop-ups
    Battle,
    Other,
};

// The running scene's layer (every screen is a scene holding one layer), or null.
const engine::Node* runningLayer();
Screen screenOf(const engine::Node* layer);

const CGameLayer* runningBattle();
const SelectUILayer* runningHangar();

// The centre of the running screen's widget `name`, in design coordinates, while it is shown
// and takes touches; nothing otherwise.
std::optional<engine::Vec2> touchSpot(const std::string& name);

// A finger down and up at `spot` within one step, as a quick tap is, through the one road of
// host::deliverInput.
void tap(engine::Vec2 spot);

// Taps the running screen's widget `name` if it takes touches now; whether it did.
bool tapWidget(const std::string& name);

} // namespace autopilot
