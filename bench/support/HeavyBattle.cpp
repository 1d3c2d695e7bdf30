#include "bench/support/HeavyBattle.h"

#include "Classes/Boss03.h"
#include "Classes/Enemy.h"
#include "Classes/GameLayer.h"
#include "Classes/Player.h"

#include "platform/headless/HeadlessHost.h"

#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace bench {

namespace {

constexpr float kStep = static_cast<float>(host::HeadlessHost::kStepSeconds);
constexpr int kLevel = 3;
constexpr int kToughness = 1'000'000'000;

engine::Vec2 waveSlot(int i) {
    return {200.0f + static_cast<float>(i % 6) * 176.0f,
            400.0f + static_cast<float>(i / 6) * 50.0f};
}

} // namespace

HeavyBattle::HeavyBattle() : battle(kLevel) {
    battleLayer = ::battleLayer();
    if (!battleLayer) {
        return;
    }
    battleLayer->flyList.clear();
    for (int i = 0; i < 240 && battleLayer->getPlayer()->state != 2; ++i) {
        battle.step();
    }
    CPlayer* plane = craft();
    plane->setPosition(640.0f, 120.0f);
    plane->stats.health = kToughness;
    plane->addItem(ITEM_KINDS{2});
    plane->addItem(ITEM_KINDS{2});

    // The boss is called, skips its entry to where it ends and starts its patrol there.
    battleLayer->levelClock = battleLayer->bossTime;
    battle.step();
    const std::vector<engine::Node*>& bosses = battleLayer->getBossEnemyArray();
    bossOnStage = bosses.empty() ? nullptr : dynamic_cast<CBoss03*>(bosses.front());
    if (bossOnStage) {
        bossOnStage->stopAllActions();
        bossOnStage->setPosition(640.0f, 0.69f * 720.0f);
        bossOnStage->bossDebutCallback();
    }

    for (int i = 0; i < kWaveSize; ++i) {
        engine::RefPtr<CEnemy> enemy = CEnemy::createEnemy(ENEMY_KINDS{i % 6}, [&] {
            FLY_DATA entry;
            entry.pos = waveSlot(i);
            return entry;
        }(), ENEMY_WEAPON{3});
        battleLayer->addAirEnemy(enemy.get());
        enemy->stopAllActions();
        enemy->setPosition(waveSlot(i));
        enemy->hp = kToughness;
        const float sway = i % 2 == 0 ? 40.0f : -40.0f;
        enemy->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.0, engine::Vec2{sway, 0.0f}),
                                     engine::MoveBy::create(1.0, engine::Vec2{-sway, 0.0f}))));
        enemies.push_back(enemy);
    }
}

HeavyBattle::~HeavyBattle() = default;

CPlayer* HeavyBattle::craft() const {
    return battleLayer ? battleLayer->getPlayer() : nullptr;
}

void HeavyBattle::script() {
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
        if (CPlayer* plane = craft()) {
            plane->powerTimer = 0.0f;
        }
    }
    ++steps;
}

void HeavyBattle::step() {
    script();
    battle.step();
}

void HeavyBattle::frame(bool draw) {
    engine::Clock::advance(host::HeadlessHost::kStepSeconds);
    engine::Director::getInstance().mainLoop(host::HeadlessHost::kStepSeconds, draw);
}

} // namespace bench
