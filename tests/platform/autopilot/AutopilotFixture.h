#pragma once

#include "platform/autopilot/Autopilot.h"

#include "tests/support/TestEnvironment.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Player.h"

#include <functional>

namespace autopilot_test {

// Steps `game` with `pilot` at the controls until `done` holds or `most` steps ran; whether
// `done` came.
inline bool flyUntil(test_support::TestEnvironment& game, autopilot::Autopilot& pilot,
                     const std::function<bool()>& done, int most) {
    game.host().feedFrom(&pilot);
    bool reached = done();
    for (int step = 0; step < most && !reached; ++step) {
        game.step();
        reached = done();
    }
    game.host().feedFrom(nullptr);
    return reached;
}

// The battle's craft, once it is under the player's hand.
inline CPlayer* activeCraft() {
    CGameLayer* battle = battleLayer();
    CPlayer* craft = battle ? battle->getPlayer() : nullptr;
    return craft && craft->state == 2 && (battle->battleState == 2 || battle->battleState == 3)
               ? craft
               : nullptr;
}

// The test's short cut to a lost craft: a hit no armour takes. False when no craft came under
// control within `most` steps.
inline bool loseTheCraft(test_support::TestEnvironment& game, autopilot::Autopilot& pilot,
                         int most = 600) {
    if (!flyUntil(
            game, pilot, [] { return activeCraft() != nullptr; }, most)) {
        return false;
    }
    activeCraft()->underAttack(1'000'000);
    return true;
}

// The test's short cut to a won level: the boss called at once and shot down when it fights.
inline bool shootTheBossDown(test_support::TestEnvironment& game, autopilot::Autopilot& pilot) {
    CGameLayer* battle = battleLayer();
    if (!battle) {
        return false;
    }
    battle->levelClock = battle->bossTime;
    auto fightingBoss = [] {
        CGameLayer* on = battleLayer();
        for (engine::Node* node : on ? on->getBossEnemyArray() : std::vector<engine::Node*>{}) {
            if (auto* boss = dynamic_cast<CBoss*>(node); boss && boss->isCheck()) {
                return boss;
            }
        }
        return static_cast<CBoss*>(nullptr);
    };
    if (!flyUntil(
            game, pilot, [&] { return fightingBoss() != nullptr; }, 1200)) {
        return false;
    }
    CBoss* boss = fightingBoss();
    boss->underAttack(boss->hp + 1);
    return true;
}

inline int battleState() {
    const CGameLayer* battle = battleLayer();
    return battle ? battle->battleState : -1;
}

} // namespace autopilot_test
