#include "platform/autopilot/Autopilot.h"

#include "platform/autopilot/HangarChoice.h"
#include "platform/autopilot/HangarPilot.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/screens/SelectUILayer.h"

#include "engine/base/Log.h"

namespace autopilot {

namespace {

// A new screen is looked at for half a second before the first tap; between two taps of a
// menu a fifth of a second passes; the statistics are read for a second.
constexpr std::uint64_t kSettleSteps = 30;
constexpr std::uint64_t kTapPauseSteps = 12;
constexpr std::uint64_t kReadingSteps = 60;

// Battle states of the panels.
constexpr int kStatistics = 8;
constexpr int kStopped = 9;
constexpr int kResurrectionPanel = 10;

} // namespace

Autopilot::Autopilot(Mission mission) : mission(mission) {}

std::string Autopilot::summaryFields() const {
    return "levels_cleared=" + std::to_string(cleared) +
           " resurrections=" + std::to_string(resurrections);
}

void Autopilot::finish(const char* why) {
    if (over) {
        return;
    }
    pilot.letGo();
    over = true;
    engine::logInfo("autopilot: over (%s): %d levels cleared, %d resurrections bought", why,
                    cleared, resurrections);
}

void Autopilot::noticeScreen(const engine::Node* layer, std::uint64_t step) {
    if (layer == screen) {
        return;
    }
    // The arrows went with the screen that held them.
    pilot.forget();
    screen = layer;
    screenSince = step;
    lastBattleState = 0;
    statisticsCounted = false;
    pauseFor(step, kSettleSteps);
}

void Autopilot::beforeStep(std::uint64_t step) {
    if (over) {
        return;
    }
    const engine::Node* layer = runningLayer();
    noticeScreen(layer, step);
    const Screen kind = screenOf(layer);
    const std::uint64_t longest =
        kind == Screen::Battle ? kLongestBattleSteps : kLongestScreenSteps;
    if (step - screenSince > longest) {
        finish("stuck on one screen");
        return;
    }
    switch (kind) {
    case Screen::Title:
        onTitle(step);
        break;
    case Screen::Hangar:
        onHangar(*runningHangar(), step);
        break;
    case Screen::Battle:
        onBattle(*runningBattle(), step);
        break;
    case Screen::None:
    case Screen::Logo:
    case Screen::Other:
        break;
    }
}

void Autopilot::onTitle(std::uint64_t step) {
    if (ready(step)) {
        host::deliverInput({host::InputEvent::Kind::Enter});
        pauseFor(step, kSettleSteps);
    }
}

void Autopilot::onHangar(const SelectUILayer& hangar, std::uint64_t step) {
    if (!ready(step)) {
        return;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    const std::string button = nextHangarTap(hangar, planHangarVisit(data), data);
    if (!button.empty() && tapWidget(button)) {
        engine::logInfo("autopilot: hangar: %s", button.c_str());
        pauseFor(step, kTapPauseSteps);
    }
}

void Autopilot::onBattle(const CGameLayer& battle, std::uint64_t step) {
    if (battle.battleState != lastBattleState) {
        lastBattleState = battle.battleState;
        if (battle.battleState == kStatistics) {
            pauseFor(step, kReadingSteps);
        } else if (battle.battleState == kResurrectionPanel || battle.battleState == kStopped) {
            pauseFor(step, kSettleSteps);
        }
    }
    switch (battle.battleState) {
    case kStatistics:
        pilot.letGo();
        onStatistics(battle, step);
        break;
    case kResurrectionPanel:
        pilot.letGo();
        onResurrectionPanel(battle, step);
        break;
    case kStopped:
        // Not the autopilot's doing, but it plays on.
        pilot.letGo();
        if (ready(step)) {
            host::deliverInput({host::InputEvent::Kind::Back});
            pauseFor(step, kSettleSteps);
        }
        break;
    default:
        pilot.fly(battle, step);
        break;
    }
}

void Autopilot::onStatistics(const CGameLayer& battle, std::uint64_t step) {
    if (!statisticsCounted) {
        statisticsCounted = true;
        ++cleared;
        engine::logInfo("autopilot: level %d cleared", battle.levelId);
    }
    if (!ready(step)) {
        return;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    if (mission == Mission::OneBattle) {
        finish("the battle is won");
        return;
    }
    if (battle.levelId >= static_cast<int>(data.levelDataList.size())) {
        finish("the last level is won");
        return;
    }
    // The next level straight on, unless the coins now reach a better plane: that is bought
    // in the hangar first, and the hangar starts the highest level unlocked.
    const bool betterPlane = planHangarVisit(data).plane != data.selectedPlaneId;
    const char* button = betterPlane ? "Button_StatisticsMainMenu" : "Button_StatisticsNextLevel";
    if (tapWidget(button)) {
        engine::logInfo("autopilot: statistics: %s", button);
        pauseFor(step, kSettleSteps);
    }
}

void Autopilot::onResurrectionPanel(const CGameLayer& battle, std::uint64_t step) {
    if (!ready(step)) {
        return;
    }
    const CGlobalData& data = CGlobalData::getSingleton();
    const int price = CGameLayer::resurgencePrice(battle.resurgenceCount);
    if (data.goldCoins >= static_cast<float>(price)) {
        if (tapWidget("Button_Resurgence")) {
            ++resurrections;
            engine::logInfo("autopilot: resurrection bought for %d coins", price);
            pauseFor(step, kSettleSteps);
        }
        return;
    }
    // The battle is lost.
    const int tries = lossesByLevel[battle.levelId] + 1;
    if (mission == Mission::OneBattle) {
        lossesByLevel[battle.levelId] = tries;
        finish("the battle is lost");
        return;
    }
    if (tries >= kTriesPerLevel) {
        lossesByLevel[battle.levelId] = tries;
        finish("a level is lost too often");
        return;
    }
    if (tapWidget("Button_ResurgenceMain")) {
        lossesByLevel[battle.levelId] = tries;
        engine::logInfo("autopilot: level %d lost (try %d of %d), back to the hangar",
                        battle.levelId, tries, kTriesPerLevel);
        pauseFor(step, kSettleSteps);
    }
}

} // namespace autopilot
