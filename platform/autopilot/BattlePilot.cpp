/*
 * Turns each battle step into held arrows: the sky is read, a wanted spot picked, and the cheapest
 * heading held until the next step decides anew.
 */
#include "platform/autopilot/BattlePilot.h"

#include "platform/autopilot/Steering.h"

#include "platform/shell/GameInput.h"

namespace autopilot {

void BattlePilot::fly(const player_view::Battle& battle, std::uint64_t step) {
    std::optional<player_view::Sky> seen;
    if (battle.craftUnderControl) {
        seen = player_view::runningSky();
    }
    if (!seen) {
        arrows.releaseAll();
        return;
    }
    const Sky sky = reader.read(*seen, battle, player_view::runningScreenId(), step);
    const SteeringChoice choice = chooseHeading(sky, arrows.heading(), wantedSpot(sky));
    arrows.hold(choice.heading);
    // bombAllowedFrom keeps one long danger from pressing enter on every step.
    if (choice.dangerNear && step >= bombAllowedFrom && battle.bombReady) {
        host::deliverInput({host::InputEvent::Kind::Enter});
        bombAllowedFrom = step + kBombPauseSteps;
    }
}

} // namespace autopilot
