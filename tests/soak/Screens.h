#pragma once

#include "engine/base/Vec2.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace soak {

// What kind of screen runs, in the words a failure report uses. Screens of one kind are built
// alike, so the same engine objects make them up: the battle by its level and plane, the
// select screen by the planes and levels unlocked so far (each locked one carries a lock
// picture).
std::string runningScreenKind();

// Whether the running screen is a battle.
bool battleRuns();
bool selectScreenRuns();

// A place on the screen worth touching: the centre of a widget, in design coordinates.
struct TouchTarget {
    std::string name;
    engine::Vec2 centre;
};

// Every widget of the running screen that takes touches now (the buttons of an open panel
// among them), and the battle's bomb button.
std::vector<TouchTarget> touchTargets();

// The centre of the running screen's widget of that name while it takes touches.
std::optional<engine::Vec2> touchTarget(const std::string& widgetName);

// The screen's node tree counted by class, to tell in a report what a screen had more of.
std::map<std::string, int> nodesByClass(const engine::Node* root);

} // namespace soak
