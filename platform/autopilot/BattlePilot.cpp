#include "platform/autopilot/BattlePilot.h"

#include "platform/autopilot/Steering.h"

#include "platform/shell/GameInput.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Player.h"

#include "engine/scene/ProgressTimer.h"

namespace autopilot {

namespace {

// Battle states in which the craft flies under the player's hand: the level and the boss.
bool underControl(const CGameLayer& battle) {
    const CPlayer* craft = battle.getPlayer();
    return (battle.battleState == 2 || battle.battleState == 3) && craft && craft->state == 2;
}

} // namespace

bool BattlePilot::bombReady(const CGameLayer& battle) {
    // A stored bomb, or a full gauge (its bar shows what is missing: under 1 percent is full).
    return CGlobalData::getSingleton().superBombNum > 0 ||
           (battle.bombGauge && battle.bombGauge->getPercentage() < 1.0f);
}

void BattlePilot::fly(const CGameLayer& battle, std::uint64_t step) {
    if (!underControl(battle)) {
        arrows.releaseAll();
        return;
    }
    const Sky sky = reader.read(battle, step);
    const SteeringChoice choice = chooseHeading(sky, arrows.heading(), wantedSpot(sky));
    arrows.hold(choice.heading);
    if (choice.dangerNear && step >= bombAllowedFrom && bombReady(battle)) {
        host::deliverInput({host::InputEvent::Kind::Enter});
        bombAllowedFrom = step + kBombPauseSteps;
    }
}

} // namespace autopilot
