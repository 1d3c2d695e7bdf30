#pragma once

#include "engine/base/RefPtr.h"

#include <vector>

class CBoss03;
class CEnemy;
class CGameLayer;

// Boss 3's heaviest moment, held for as long as a measurement runs (the benchmarks, and the
// window's frame pacing through `cirrus --peak-fight`): its rings, its wall and its spiral in
// the air together, a full wave of thirty air enemies swaying above the craft, and the craft
// firing at power 2 into them. The boss patrols and fires its spiral by itself; every two
// seconds it also fires its rings and its wall again. The wave is too tough to fall, so it
// stays full; the craft too, so it stays in the fight. Never part of a normal game.
//
// It works on the running level-3 battle, called before each game step: it waits for the craft
// to fly in, calls the boss, then sets the moment up and keeps it going.
class PeakFight {
public:
    static constexpr int kWaveSize = 30;
    static constexpr int kVolleySteps = 120; // rings and wall every 2 s

    PeakFight();
    ~PeakFight();
    PeakFight(const PeakFight&) = delete;
    PeakFight& operator=(const PeakFight&) = delete;

    // Before a game step. Nothing happens once the battle it set up is no longer running.
    void beforeStep();
    // The moment is set up: boss, wave and craft are in place.
    bool isHeld() const { return stage == Stage::Holding; }

    CBoss03* boss() const { return bossOnStage.get(); }
    const std::vector<engine::RefPtr<CEnemy>>& wave() const { return enemies; }

private:
    enum class Stage { Start, CraftFlyingIn, BossCalled, Holding };

    void startFight();
    void setUpMoment();
    void keepMomentUp();

    Stage stage = Stage::Start;
    CGameLayer* battle = nullptr; // compared with the running battle, followed only while it runs
    engine::RefPtr<CBoss03> bossOnStage;
    std::vector<engine::RefPtr<CEnemy>> enemies;
    int waitedSteps = 0;
    int steps = 0;
};
