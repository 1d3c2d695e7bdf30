#include "Classes/battle/PeakFight.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss03.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "engine/action/Actions.h"

namespace {

constexpr float kStep = static_cast<float>(1.0 / 60.0);
// How long the craft may take to fly in before the moment is set up anyway.
constexpr int kMostStepsFlyingIn = 240;
constexpr int kToughness = 1'000'000'000;
// The craft's state once it has flown in and is under the player's control.
constexpr int kCraftFlying = 2;

engine::Vec2 waveSlot(int i) {
    return {200.0f + static_cast<float>(i % 6) * 176.0f,
            400.0f + static_cast<float>(i / 6) * 50.0f};
}

} // namespace

PeakFight::PeakFight() = default;
PeakFight::~PeakFight() = default;

void PeakFight::beforeStep() {
    if (stage == Stage::Start) {
        battle = battleLayer();
        if (!battle) {
            return;
        }
        // No waves of the level's own: the fight brings its wave.
        battle->flyList.clear();
        stage = Stage::CraftFlyingIn;
    }
    if (!battle || battleLayer() != battle) {
        return;
    }
    switch (stage) {
    case Stage::Start:
        break;
    case Stage::CraftFlyingIn:
        if (battle->getPlayer()->state == kCraftFlying || waitedSteps++ >= kMostStepsFlyingIn) {
            startFight();
        }
        break;
    case Stage::BossCalled:
        setUpMoment();
        break;
    case Stage::Holding:
        keepMomentUp();
        break;
    }
}

void PeakFight::startFight() {
    CPlayer* plane = battle->getPlayer();
    plane->setPosition(640.0f, 120.0f);
    plane->stats.health = kToughness;
    plane->addItem(ITEM_KINDS{2});
    plane->addItem(ITEM_KINDS{2});
    // The boss is called on the next step; it skips its entry to where it ends.
    battle->levelClock = battle->bossTime;
    stage = Stage::BossCalled;
}

void PeakFight::setUpMoment() {
    const std::vector<engine::Node*>& bosses = battle->getBossEnemyArray();
    bossOnStage = bosses.empty() ? nullptr : dynamic_cast<CBoss03*>(bosses.front());
    if (bossOnStage) {
        bossOnStage->stopAllActions();
        bossOnStage->setPosition(640.0f, 0.69f * 720.0f);
        bossOnStage->bossDebutCallback();
    }
    for (int i = 0; i < kWaveSize; ++i) {
        FLY_DATA entry;
        entry.pos = waveSlot(i);
        engine::RefPtr<CEnemy> enemy =
            CEnemy::createEnemy(ENEMY_KINDS{i % 6}, entry, ENEMY_WEAPON{3});
        battle->addAirEnemy(enemy.get());
        enemy->stopAllActions();
        enemy->setPosition(waveSlot(i));
        enemy->hp = kToughness;
        const float sway = i % 2 == 0 ? 40.0f : -40.0f;
        enemy->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.0, engine::Vec2{sway, 0.0f}),
                                     engine::MoveBy::create(1.0, engine::Vec2{-sway, 0.0f}))));
        enemies.push_back(enemy);
    }
    stage = Stage::Holding;
}

void PeakFight::keepMomentUp() {
    if (!bossOnStage) {
        return;
    }
    // The spiral's window of the boss's cycle, all fight long.
    bossOnStage->phaseTimer = 9.5f;
    if (steps % kVolleySteps == 0) {
        for (BOSS_PATTERN& pattern : bossOnStage->patterns) {
            pattern.patternEnabled = true;
            pattern.patternTimer = 0.0f;
            pattern.patternCount = 0;
        }
        bossOnStage->fire04(kStep);
        bossOnStage->fire02(kStep);
        bossOnStage->hp = CBoss::kMaxHp;
        // The craft's second power level lasts 10 s; the fight keeps it.
        battle->getPlayer()->powerTimer = 0.0f;
    }
    ++steps;
}
