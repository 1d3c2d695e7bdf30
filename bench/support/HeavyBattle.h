#pragma once

#include "bench/support/HeadlessBattle.h"

#include "engine/base/RefPtr.h"

#include <vector>

class CBoss03;
class CEnemy;
class CGameLayer;
class CPlayer;

namespace bench {

// Boss 3's heaviest moment, kept up for as long as a benchmark runs: its rings, its wall and
// its spiral in the air together, a full wave of thirty air enemies swaying above the craft,
// and the craft firing at power 2 into them. The boss patrols and fires its spiral by itself;
// every two seconds it also fires its rings and its wall again. The wave is too tough to
// fall, so it stays full; the craft too, so it stays in the fight.
class HeavyBattle {
public:
    static constexpr int kWaveSize = 30;
    static constexpr int kVolleySteps = 120; // rings and wall every 2 s

    HeavyBattle();
    ~HeavyBattle();

    // One step of the fight: the boss's volleys when they are due, then the game's step.
    void step();
    // One step of the game alone, the fight left to itself; unless `draw`, the frame's actions
    // and updates run but nothing is drawn.
    void frame(bool draw);

    CGameLayer* layer() const { return battleLayer; }
    CBoss03* boss() const { return bossOnStage.get(); }
    CPlayer* craft() const;
    const std::vector<engine::RefPtr<CEnemy>>& wave() const { return enemies; }

private:
    void script();

    HeadlessBattle battle;
    CGameLayer* battleLayer = nullptr;
    engine::RefPtr<CBoss03> bossOnStage;
    std::vector<engine::RefPtr<CEnemy>> enemies;
    int steps = 0;
};

} // namespace bench
