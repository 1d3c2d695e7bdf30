#pragma once

#include "bench/support/HeadlessBattle.h"

#include "Classes/battle/PeakFight.h"

#include "engine/base/RefPtr.h"

#include <vector>

class CBoss03;
class CEnemy;
class CGameLayer;
class CPlayer;

namespace bench {

// Boss 3's heaviest moment (PeakFight) on the headless host, kept up for as long as a
// benchmark runs.
class HeavyBattle {
public:
    static constexpr int kWaveSize = PeakFight::kWaveSize;
    static constexpr int kVolleySteps = PeakFight::kVolleySteps;

    HeavyBattle();
    ~HeavyBattle();

    // One step of the fight: the boss's volleys when they are due, then the game's step.
    void step();
    // One step of the game alone, the fight left to itself; unless `draw`, the frame's actions
    // and updates run but nothing is drawn.
    void frame(bool draw);

    CGameLayer* layer() const { return battleLayer; }
    CBoss03* boss() const { return fight.boss(); }
    CPlayer* craft() const;
    const std::vector<engine::RefPtr<CEnemy>>& wave() const { return fight.wave(); }

private:
    HeadlessBattle battle;
    CGameLayer* battleLayer = nullptr;
    PeakFight fight;
};

} // namespace bench
